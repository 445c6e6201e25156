// ComentarioChat: the bean of the chat actions. A reply carries the chat lines; each line taken out of it is a
// ComentarioChat of its own whose document holds that line.
#pragma once

#include <string>

#include "core/BaseBean.h"

class ComentarioChat : public BaseBean {
public:
    // Lines of "listaComentarios" when the reply has that member, else of "listaComentariosMulti".
    int countListaComentarios() const;
    // A new line (one reference, the caller's); an empty document when the row lies outside the list.
    ComentarioChat* getListaComentarios(int row) const;
    std::string getIdChat() const;

private:
    // Whether the lines come from "listaComentariosMulti" (the reply has no "listaComentarios").
    bool esMulti() const;
};
