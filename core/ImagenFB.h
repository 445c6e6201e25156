// ImagenFB: a sprite that shows a picture from the network (a Facebook profile picture, another game's icon).
// It starts hidden over a placeholder and shows itself once the picture is in place: from its cache file in the
// writable folder, or from a download that fills that file once the picture decodes.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace eng {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace eng

class ImagenFB : public eng::Sprite {
public:
    // Facebook's profile picture of an id: "/<id>/picture?type=square&width=100&height=100" on the Graph host,
    // the id percent-encoded.
    static constexpr const char* HOST_GRAFO_FB = "https://graph.facebook.com";
    static std::string urlPerfilFacebook(const std::string& idFB);

    // Hidden, over the image file `archivo`; an empty sprite when that file does not exist.
    static ImagenFB* crear(const char* archivo);
    ~ImagenFB() override;
    std::string typeName() const override { return "ImagenFB"; }

    // Loads the picture at `url`. The cache file is named by the URL's fourth "/"-separated piece (the Facebook
    // id) when `otro` is empty, by its fifth (an icon's file name) otherwise; a piece that is missing or not a
    // safe file name gives no cache file, and the picture is then downloaded and shown but not kept. With
    // `usarCache` a cache file that loads is shown at once; otherwise the picture is downloaded.
    void cargar(const char* url, bool usarCache, const std::string& otro);
    // The download's reply: a 200 whose body decodes is saved to the download's own cache file and shown.
    void ponerImagen(eng::HttpClient* client, eng::HttpResponse* response);

    // The cache file of the last load ("" when it has none).
    const std::string& getRuta() const { return ruta; }

    // Set by the caller: a downloaded picture is moved by (+25, +25) once shown.
    bool desplazar = false;

    ImagenFB() = default;

private:
    // Shows the texture in place of the placeholder.
    void mostrar(eng::Texture* textura);

    std::string ruta;
    // The download of the last load; a reply to an earlier one still fills its cache file but shows nothing.
    const eng::HttpRequest* descargaActual_ = nullptr;
};
