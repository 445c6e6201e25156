// The game's sound effects: one operation per effect, each a short file under "sonido/" played once, and only
// while the player's sound setting (BDLocal::BD_LOCAL_SONIDO) is on.
#pragma once

class Sonidos {
public:
    static void sonarItemListaTocado();
    static void sonarPartidaGanada();
    static void sonarPartidaPerdida();
    static void sonarPalabraAcertada();
    static void sonarPalabraFallada();
    static void sonarTimeUP();
    static void sonarPuntos();
    static void sonarExplotaGlobo();
    static void sonarFalladar();
    static void sonarCaerGlobos();
    static void sonarRoscoCompleto();

private:
    // Plays the file once when the sound setting is on, and forgets it.
    static void sonar(const char* fichero);
};
