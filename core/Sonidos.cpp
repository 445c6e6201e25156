// Sound effects through the engine's audio, behind the sound setting of the local store.
#include "core/Sonidos.h"

#include "core/BDLocal.h"
#include "engine/audio/AudioEngine.h"

// Funnels each effect through one check of the stored setting. The setting is read again on every
// call, so a change applies from the next sound on, and with it off the audio engine is not called
// at all. The public operations add nothing but the file name.
void Sonidos::sonar(const char* fichero) {
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO)) return;
    eng::AudioEngine::playEffect(fichero);
}

void Sonidos::sonarItemListaTocado() {
    sonar("sonido/item_lista_tocado.mp3");
}
void Sonidos::sonarPartidaGanada() {
    sonar("sonido/partida_ganada.mp3");
}
void Sonidos::sonarPartidaPerdida() {
    sonar("sonido/partida_perdida.mp3");
}
void Sonidos::sonarPalabraAcertada() {
    sonar("sonido/palabra_acertada.mp3");
}
void Sonidos::sonarPalabraFallada() {
    sonar("sonido/palabra_fallada.mp3");
}
void Sonidos::sonarTimeUP() {
    sonar("sonido/time_up.mp3");
}
void Sonidos::sonarPuntos() {
    sonar("sonido/puntos.mp3");
}
void Sonidos::sonarExplotaGlobo() {
    sonar("sonido/pop.mp3");
}
void Sonidos::sonarFalladar() {
    sonar("sonido/fallar.mp3");
}
// Uses the same file as sonarRoscoCompleto, so replacing that file changes both sounds.
void Sonidos::sonarCaerGlobos() {
    sonar("sonido/rosco_completo.mp3");
}
void Sonidos::sonarRoscoCompleto() {
    sonar("sonido/rosco_completo.mp3");
}
