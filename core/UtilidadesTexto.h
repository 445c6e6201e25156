// Utilidades for texts: the string table "idiomas/string_es.plist", trimming and splitting, the elapsed-time
// text of the match rows, thousands separators, the e-mail check, the jump to the screen a notification names,
// and analytics events. Texts looked up are returned as owned strings and never used as a format.
#pragma once

#include <string>
#include <vector>


namespace Utilidades {

// The text of a string-table key; the key itself when it is missing or its text is empty. The table is loaded
// on the first lookup; while the file is missing or empty every lookup tries again. A null key gives "".
std::string obtenerCadenaIdioma(const char* clave);
std::string obtenerCadenaIdioma(const std::string& clave);

// Removes the leading and trailing spaces (the space character only) in place and returns the text.
std::string& trim(std::string& texto);
std::string trim(std::string&& texto);

// The pieces between the separators, in order; empty pieces only with `conVacios`. An empty separator gives
// the whole text as the only piece.
std::vector<std::string> split(const std::string& texto, const std::string& separador, bool conVacios);

// "2 dias y 3 horas", "5 horas", "7 minutos " (with its trailing space) or the text of "menos_de_un_minuto";
// minutes are never shown beside days.
std::string ponerFecha(int dias, int horas, int minutos);

// Decimal with "." between groups of three digits: 1234567 gives "1.234.567".
std::string formatearNumero(int n);

// Starts with an ASCII letter, and its last "." comes after its last "@" and is not the last character.
bool isValidEmailAddress(const char* mail);
bool isValidEmailAddress(const std::string& mail);

// Replaces the running scene, without a transition, with the match screen of `idPartida`, or with the main
// screen when the id is empty.
void irPantallaNotificacion(const std::string& idPartida);

// Sends the analytics event to the Java layer: "trackGoogleAnalytics" with {"myId": evento}.
void trackGoogleAnalytics(const std::string& evento);

}  // namespace Utilidades
