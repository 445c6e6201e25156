// Utilidades for the server road: the reply check that every reply handler runs first, the two resend shapes
// that handlers reuse, the growing wait before each resend, and the refusals no resend can mend.
#pragma once

#include <functional>
#include <string>

#include "core/BaseBean.h"
#include "core/ErrorServidor.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"

namespace Utilidades {

// Parses the reply into `bean`. Accepted: true. Otherwise throws ErrorServidor with "ERROR_CONEXION" (no
// response, failed transfer, empty body), with the string-table text of "old_token", or with the reply's
// message; with `lanzar` false a refused reply returns false instead.
bool recibirDatos(eng::HttpResponse* response, BaseBean* bean, bool lanzar);

// The envelope of every game-server reply, read before its handler: a "newToken" it carries is stored whatever
// "correcto" says, while the sign-in the request went out under is still the current one (the stored token is
// still `tokenEnviado`: no log-out or other sign-in came between). A missing, failed or empty reply, or one that
// is not JSON, changes nothing.
void leerNuevoToken(eng::HttpResponse* response, const std::string& tokenEnviado);

// The request text as it goes out: its "token" member holds the token stored now, in its place; every other
// member and the order stay. A text without that member, or that is no JSON object, comes back unchanged.
std::string conTokenActual(const std::string& peticion);

// The resend shapes of a refused reply, on the screen's own counter.
enum class Reenvio {
    MientrasMenorQue21,  // tested before counting: below 21, count and resend; at 21 (where it stays), no more
    MientrasMenorQue20,  // counted on every failure, the value before counting tested: resend while it was below
                         // 20
};
// Counts one failure; true when the handler sends the request again, false when it shows the reply alert.
bool hayQueReenviar(int& reintentos, Reenvio forma);
// The most resends of a shape.
int maximoReenvios(Reenvio forma);

// Seconds that a cycle of resends spans: the resends of one cycle outlast an outage of that long.
constexpr double CICLO_REENVIOS = 32;
// The wait before resend `reenvio` (1 for the first) of a cycle of at most `maximo` resends: it grows with each
// resend, k units before the k-th, the units of a whole cycle adding up to CICLO_REENVIOS.
double esperaReenvio(int reenvio, int maximo);
// Runs `reenviar` on `pantalla` once the wait of that resend has passed (game time), in an action tagged
// TAG_REENVIO; never once the screen has gone.
constexpr int TAG_REENVIO = 0x2E5E;
void reenviarTras(eng::Node* pantalla, int reenvio, int maximo, std::function<void()> reenviar);
// The same for a cycle of the resends of that shape (maximoReenvios).
void reenviarTras(eng::Node* pantalla, int reenvio, Reenvio forma, std::function<void()> reenviar);

// A refusal that names the player's own input (a wrong password, a name taken or too short, a field left empty,
// a mail that is no mail): sending the same again can never mend it.
bool rechazoDeLaEntrada(const std::string& mensaje);

}  // namespace Utilidades
