// The action table: each sender's members, as the game's screens put them in.
#include "server/Protocol.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>

namespace srv {

namespace {

constexpr JsonType T = JsonType::Text;
constexpr JsonType I = JsonType::Integer;
constexpr bool req = true;
constexpr bool opt = false;

const MemberRule kUser{"idUsuario", I, req};
const MemberRule kMatchId{"idPartida", T, req};
const MemberRule kName{"nombre", T, req};
const MemberRule kLanguage{"idioma", T, req};
const MemberRule kOs{"os", T, opt};

std::vector<ActionRule> buildTable() {
    const Access in = Access::SignIn, sig = Access::Signed, play = Access::PlayReport;
    return {
        {"login", in, {kName, {"pass", T, req}, kOs}},
        {"login_fb", in, {{"idFb", T, req}, kName, {"mail", T, req}, {"idFBMestolina", T, opt}, kOs}},
        {"guardar_id_fb", sig, {{"idFb", T, req}, kUser, kName, {"mail", T, req}}},
        {"crear_usuario_sin_correo", in, {kName, {"pass", T, req}, {"mail", T, req}, kOs}},
        {"crear_invitado", in, {kOs}},
        {"recuperar_contrasena_con_correo", in, {kName, {"mail", T, req}}},
        {"modificar_nombreusuario_con_clave",
         sig,
         {kUser, kName, {"nombreNuevo", T, req}, {"pass", T, opt}, {"mail", T, opt}, {"passNuevo", T, opt},
          {"invitado", I, opt}}},
        {"modificar_clave_con_clave", sig, {kUser, kName, {"pass", T, req}, {"passNuevo", T, req}}},
        {"datos_principal", sig, {kName, kUser}},
        {"terminar_partida", sig, {kUser, kMatchId}},
        {"eliminar_partida", sig, {kUser, kMatchId}},
        {"eliminar_partida_aleatoria", sig, {kUser, kMatchId}},
        {"rechazar_partida", sig, {kUser, kMatchId}},
        {"aceptar_partida", sig, {kUser, kMatchId}},
        {"eliminar_partidas_terminadas", sig, {kUser}},
        {"listado_partidas_terminadas_unico", sig, {kName, kUser}},
        {"info_partida", sig, {kMatchId, kUser}},
        {"toma_jugada", play, {kMatchId, kUser, {"ronda", I, req}, {"segundos", I, req}}},
        {"toma_rosco", play, {kMatchId, kUser, {"aciertos", I, req}, {"fallos", I, req}, {"ronda", I, req}}},
        {"toma_rosco_jugar_solo",
         play,
         {kMatchId, kUser, {"aciertos", I, req}, {"fallos", I, req}, {"ronda", I, req}}},
        {"rosco_visto_acabar_partida", sig, {kMatchId, kUser}},
        {"ding", sig, {kUser, kMatchId}},
        {"nuevo_amigo", sig, {kUser, {"idNuevoAmigo", I, req}}},
        {"nuevo_enemigo", sig, {kUser, {"idNuevoEnemigo", I, req}}},
        {"eliminar_amigo", sig, {kUser, {"idJugador2", I, req}}},
        {"eliminar_enemigo", sig, {kUser, {"idJugador2", I, req}}},
        {"me_molesta", sig, {kUser, {"idJugador2", I, req}}},
        {"listar_amigos", sig, {kUser}},
        {"listar_enemigos", sig, {kUser}},
        {"listar_amigos_zuberanto", sig, {kUser}},
        {"buscar_posibles_amigos", sig, {kName, kUser}},
        {"partida_usuario", sig, {kLanguage, kUser, kName, {"idJugador2", I, req}}},
        {"partida_revancha", sig, {kLanguage, kUser, {"idJugador2", I, req}, kMatchId}},
        {"partida_aleatoria", sig, {kUser, kName, kLanguage}},
        {"partida_con_usuario_fb", sig, {kUser, {"idFb", T, req}, kLanguage}},
        {"partida_jugar_solo_rosco", sig, {kUser, kName, kLanguage}},
        {"obtener_estadis_totales", sig, {kUser}},
        {"obtener_estadis_top_ganadas", sig, {kUser}},
        {"obtener_estadis_top_segundos", sig, {kUser}},
        {"obtener_estadis_top_paneles", sig, {kUser}},
        {"obtener_estadis_top_porcentaje", sig, {kUser}},
        {"obtener_estadis_top_roscos", sig, {kUser}},
        {"obtener_estadis_ganadas_perdidas_amigos", sig, {kUser}},
        {"mostrar_chat_nuevo", sig, {kUser, {"idAmigo", I, req}}},
        {"guardar_chat_nuevo", sig, {kUser, {"texto", T, req}, {"esMio", I, req}, {"idAmigo", I, req}}},
    };
}

bool hasType(const rapidjson::Value& value, JsonType type) {
    switch (type) {
        case JsonType::Text:
            return value.IsString();
        case JsonType::Integer:
            return value.IsInt();
        case JsonType::Array:
            return value.IsArray();
    }
    return false;
}

const MemberRule* findMember(const std::vector<MemberRule>& members, const char* name) {
    for (const auto& member : members)
        if (std::string_view(member.name) == name) return &member;
    return nullptr;
}

// Hands the reader's events to the document, and stops the parse past kMaxJsonDepth: the document's copies and
// writes recurse.
struct DepthBound {
    rapidjson::Document& doc;
    unsigned depth = 0;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool StartObject() { return ++depth <= kMaxJsonDepth && doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --depth;
        return doc.EndObject(n);
    }
    bool StartArray() { return ++depth <= kMaxJsonDepth && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth;
        return doc.EndArray(n);
    }
};

}  // namespace

bool parseJson(std::string_view text, rapidjson::Document& doc) {
    bool parsed = false;
    auto generate = [&](rapidjson::Document& target) {
        rapidjson::Reader reader;
        rapidjson::MemoryStream stream(text.data(), text.size());
        DepthBound bound{target};
        constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
        // The reader takes a NUL byte for the end of the text: one before the end is refused here.
        parsed = !reader.Parse<flags>(stream, bound).IsError() && stream.Tell() == text.size();
        return parsed;
    };
    doc.Populate(generate);
    return parsed;
}

const std::vector<ActionRule>& allActions() {
    static const std::vector<ActionRule> table = buildTable();
    return table;
}

const ActionRule* findAction(const std::string& name) {
    for (const auto& action : allActions())
        if (name == action.name) return &action;
    return nullptr;
}

const std::vector<MemberRule>& commonMembers() {
    static const std::vector<MemberRule> members = {
        {"accion", T, req},
        {"version", T, opt},
        {"deviceID", T, opt},
        {"token", T, opt},
        {"tokenFB", T, opt},
        {"listaJugadasMias", JsonType::Array, opt},
        {"listaJugadasOtro", JsonType::Array, opt},
        {"listaJugadasPendientes", JsonType::Array, opt},
        {"listaJugadasTerminadas", JsonType::Array, opt},
    };
    return members;
}

const ActionRule& noticeAction() {
    static const ActionRule notice{"avisar_zuberanto_fespa", Access::Signed, {kUser, {"idJugador2", I, req}}};
    return notice;
}

CheckResult checkMembers(const rapidjson::Value& request, const ActionRule& rule) {
    CheckResult result;
    std::vector<std::string> seen;
    for (auto it = request.MemberBegin(); it != request.MemberEnd(); ++it) {
        const char* name = it->name.GetString();
        const MemberRule* member = findMember(rule.members, name);
        if (!member) member = findMember(commonMembers(), name);
        if (!member) {
            result.unknownMembers.emplace_back(name);
            continue;
        }
        // Readers take a name at its first occurrence; a repeated member is read no further.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.emplace_back(name);
        if (!hasType(it->value, member->type) && result.refusal.empty()) result.refusal = key::kBadRequest;
    }
    for (const auto& member : rule.members)
        if (member.required && !request.HasMember(member.name) && result.refusal.empty())
            result.refusal = key::kBadRequest;
    return result;
}

}  // namespace srv
