// The requests the server understands: every action with the members its sender puts in, their JSON types and
// whether they must be there, and the check of one request against that table.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

namespace srv {

// How deep arrays and objects may nest in a JSON text the server reads.
inline constexpr unsigned kMaxJsonDepth = 64;

// Parses one JSON text without recursion: valid UTF-8, nested at most kMaxJsonDepth deep, and nothing but white
// space after the value (no NUL byte either). False for anything else, and `doc` then keeps what it held.
bool parseJson(std::string_view text, rapidjson::Document& doc);

enum class JsonType { Text, Integer, Array };

struct MemberRule {
    const char* name;
    JsonType type;
    bool required;
};

enum class Access {
    SignIn,      // any token, or none
    Signed,      // the token of a signed-in user
    PlayReport,  // also a token that a renewal has since replaced
};

struct ActionRule {
    const char* name;
    Access access;
    std::vector<MemberRule> members;
};

// Null for an action the server does not know.
const ActionRule* findAction(const std::string& name);
const std::vector<ActionRule>& allActions();
// The members every request may carry: the envelope, the match-list arrays and the Facebook session.
const std::vector<MemberRule>& commonMembers();
// The members of the notice that goes to the companion endpoint.
const ActionRule& noticeAction();

struct CheckResult {
    std::string refusal;                      // a message key; empty when the request passes
    std::vector<std::string> unknownMembers;  // names neither the action nor the envelope know
};

// Types and presence of the members of `request` (an object) against `rule`.
CheckResult checkMembers(const rapidjson::Value& request, const ActionRule& rule);

// Message keys of the server's own refusals.
namespace key {
inline constexpr const char* kBadRequest = "error_peticion";
inline constexpr const char* kOldToken = "old_token";
inline constexpr const char* kLogin = "error_login";
inline constexpr const char* kMatch = "error_info_partida";
inline constexpr const char* kMatchAction = "error_accion_partida";
inline constexpr const char* kNewMatch = "crear_partida";
inline constexpr const char* kUserNotFound = "error_buscar_usuario";
inline constexpr const char* kNameLength = "error_usuario_corto_largo";
inline constexpr const char* kNameTaken = "error_usuario_existe";
inline constexpr const char* kFields = "error_campos";
inline constexpr const char* kMail = "ERROR_LOCAL_MAIL";
inline constexpr const char* kFacebook = "error_fb";
inline constexpr const char* kBell = "campana_enviada";
inline constexpr const char* kRecovery = "texto_recuperar_pass";
inline constexpr const char* kChatRate = "error_chat_rapido";
}  // namespace key

}  // namespace srv
