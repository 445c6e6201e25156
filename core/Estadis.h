// Estadis: the bean of the statistics action; its reply holds one number per statistic.
#pragma once

#include "core/BaseBean.h"

class Estadis : public BaseBean {
public:
    // The member of that name: a JSON integer unchanged, a text as numeric text; 0 when absent or of another type.
    int getInt(const char* name) const;
};
