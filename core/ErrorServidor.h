// The failure that the reply check throws and every reply handler catches: it owns its text (a string-table key
// or a server message), so the text outlives the bean it came from.
#pragma once

#include <exception>
#include <string>

struct ErrorServidor : std::exception {
    explicit ErrorServidor(std::string t) : texto(std::move(t)) {}
    const char* what() const noexcept override;

    std::string texto;
};
