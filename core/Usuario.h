// Usuario: the bean of the account, friend, rival, user-search and new-match actions; its replies carry the
// account data or one of the found-user lists.
#pragma once

#include "core/Amigo.h"
#include "core/BaseBean.h"

class Usuario : public BaseBean {
public:
    // Appended; a second call appends a second member.
    void setNombre(const char* nombre);
    void setPass(const char* pass);
    void setMail(const char* mail);
    void setOs(const char* os);

    int countListaAmigosEncontrados() const;
    int countListaEnemigosEncontrados() const;
    int countListaUsuariosEncontrados() const;
    // A new entry (one reference, the caller's); id 0 and empty texts when the row lies outside the list.
    Amigo* getListaAmigosEncontrados(int row) const;
    Amigo* getListaEnemigosEncontrados(int row) const;  // idFB always empty
    Amigo* getListaUsuariosEncontrados(int row) const;  // idFB always empty

private:
    Amigo* leerAmigo(const char* lista, int row, bool conFacebook) const;
};
