// Jugada: the bean of a round's play report; its text is also the saved play kept until the server accepts it.
#pragma once

#include "core/BaseBean.h"

class Jugada : public BaseBean {};
