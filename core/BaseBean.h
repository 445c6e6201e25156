// BaseBean: the JSON object document that is first a server request and then its reply. Requests keep their
// members in the order added; replies are read type-checked, so no server reply can break a reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

class BaseBean : public eng::Ref {
public:
    BaseBean();
    ~BaseBean() override;

    // Adds "version", "deviceID" and "token" when the document has no member of that name, and returns the
    // document as compact JSON text. The bean keeps the added members.
    virtual std::string serialize();
    // Parses the reply (up to its first NUL byte) and stores a "newToken" it carries. A text that does not parse
    // leaves the document as it was and makes getCorrecto false and getMensaje "ERROR_CONEXION".
    virtual void deserialize(const char* data);

    // Request members, appended in call order.
    void setAccion(const char* accion);
    void setIdUsuario(int id);  // replaces any "idUsuario"
    void setIdFb(const char* id);

    bool getCorrecto() const;
    std::string getMensaje() const;  // "ERROR_CONEXION" when nothing usable was received
    int getIdUsuario() const;        // the stored user id when the document has none
    std::string getToken() const;
    std::string getOrdenPublicidad() const;

    // Members that an action adds beyond the setters above, appended (texts and names are copied).
    void anadirTexto(const char* nombre, std::string_view valor);
    void anadirEntero(const char* nombre, int64_t valor);
    // Removes every member of that name; the other members keep their order.
    void quitarMiembro(const char* nombre);

    // Reading a reply's own members: the text of a member (empty when absent or no text), the number of elements
    // of a list (0 when absent or no array), element `fila` of a list as text, and the element itself (a null
    // value when the row lies outside the list).
    std::string getTexto(const char* nombre) const;
    int contarLista(const char* nombre) const;
    std::string getTextoLista(const char* lista, int fila) const;
    const rapidjson::Value& elementoLista(const char* lista, int fila) const;

    rapidjson::Document& documento() { return documento_; }
    const rapidjson::Document& documento() const { return documento_; }
    rapidjson::Document::AllocatorType& allocator() { return documento_.GetAllocator(); }

protected:
    rapidjson::Document documento_;
    bool errorParseo_ = false;
};
