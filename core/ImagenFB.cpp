// Network pictures: the cache file, the download on a transfer of its own, and its reply.
#include "core/ImagenFB.h"

#include <exception>

#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/TextureCache.h"

namespace {

constexpr int TIEMPO_CONEXION = 10;
constexpr int TIEMPO_LECTURA = 15;
constexpr size_t PIEZA_FACEBOOK = 3;
constexpr size_t PIEZA_OTRO = 4;

// The piece of a URL names a file only when it is made of letters, digits, '_', '-' and '.', and is not "."
// or "..": text from the server never reaches another folder.
bool esNombreSeguro(const std::string& nombre) {
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    for (const char c : nombre) {
        const bool seguro = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-' || c == '.';
        if (!seguro) return false;
    }
    return true;
}

std::string rutaCache(const std::string& url, bool esOtro) {
    const std::vector<std::string> piezas = Utilidades::split(url, "/", true);
    const size_t indice = esOtro ? PIEZA_OTRO : PIEZA_FACEBOOK;
    if (indice >= piezas.size() || !esNombreSeguro(piezas[indice])) return {};
    return eng::FileUtils::getWritablePath() + piezas[indice] + ".jpg";
}

// Path characters other than the unreserved ones of a URL, as %XX.
std::string codificarPieza(const std::string& texto) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string salida;
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        const bool libre = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                           b == '-' || b == '_' || b == '.' || b == '~';
        if (libre) {
            salida += c;
        } else {
            salida += '%';
            salida += HEX[b >> 4];
            salida += HEX[b & 0x0F];
        }
    }
    return salida;
}

// Sends at once, beside the queue, with the avatar time-outs; the client's own, which the game's requests
// take, stay as they are.
void enviarConTiempos(eng::HttpRequest* peticion) {
    eng::HttpClient::shared().sendImmediate(peticion, TIEMPO_CONEXION, TIEMPO_LECTURA);
}

}  // namespace

std::string ImagenFB::urlPerfilFacebook(const std::string& idFB) {
    return std::string(HOST_GRAFO_FB) + "/" + codificarPieza(idFB) + "/picture?type=square&width=100&height=100";
}

ImagenFB* ImagenFB::crear(const char* archivo) {
    auto* imagen = new ImagenFB();
    imagen->initWithFile(archivo ? archivo : "");
    imagen->setVisible(false);
    imagen->autorelease();
    return imagen;
}

ImagenFB::~ImagenFB() = default;

void ImagenFB::cargar(const char* url, bool usarCache, const std::string& otro) {
    const std::string direccion = url ? url : "";
    ruta = rutaCache(direccion, !otro.empty());
    descargaActual_ = nullptr;
    eng::log("CARGA IMAGEN = %s", ruta.c_str());

    if (usarCache && !ruta.empty() && eng::FileUtils::isFileExist(ruta)) {
        eng::log("carga cache");
        if (eng::RefPtr<eng::Texture> textura = eng::TextureCache::loadImageFile(ruta)) {
            mostrar(textura.get());
            return;
        }
        eng::log("la imagen de cache %s no se puede leer, se descarga", ruta.c_str());
    }

    eng::HttpRequest* peticion = eng::HttpRequest::create();
    peticion->setUrl(direccion);
    peticion->setRequestType(eng::HttpRequest::Type::Get);
    peticion->setTag(ruta);  // each download keeps the cache file it was started for
    // The request keeps the sprite alive until its reply has been handled.
    eng::RefPtr<ImagenFB> yo(this);
    peticion->setResponseCallback(
        [yo](eng::HttpClient* client, eng::HttpResponse* response) { yo->ponerImagen(client, response); });
    descargaActual_ = peticion;
    enviarConTiempos(peticion);
}

void ImagenFB::ponerImagen(eng::HttpClient*, eng::HttpResponse* response) {
    try {
        if (!response) return;
        if (!response->isSucceed() || response->responseCode() != 200) {
            eng::log("Error al cargar imagen FB %ld", response->responseCode());
            return;
        }
        eng::HttpRequest* peticion = response->request();
        const std::string destino = peticion ? peticion->tag() : std::string();
        eng::RefPtr<eng::Texture> textura =
            eng::decodeImageData(response->responseData(), destino.empty() ? std::string("imagen FB") : destino);
        if (!textura) {
            eng::log("la imagen descargada no es una imagen: %s", destino.c_str());
            return;
        }
        if (!destino.empty()) {
            eng::log("guarda imagen = %s", destino.c_str());
            if (!eng::FileUtils::writeFileAtomically(destino, response->responseData()))
                eng::log("no se pudo guardar la imagen %s", destino.c_str());
        }
        if (peticion != descargaActual_) return;  // a later load took over this sprite
        descargaActual_ = nullptr;
        mostrar(textura.get());
        if (desplazar) setPosition(getPosition() + eng::Vec2(25, 25));
    } catch (const std::exception& e) {
        eng::log("Error al cargar imagen FB: %s", e.what());
    } catch (...) {
        eng::log("Error al cargar imagen FB");
    }
}

void ImagenFB::mostrar(eng::Texture* textura) {
    const eng::Size tamano = textura->pixelSize();
    setSpriteFrame(
        eng::SpriteFrame::create(textura->name(), textura, eng::Rect(0, 0, tamano.width, tamano.height)));
    setImageName(textura->name());
    setVisible(true);
}
