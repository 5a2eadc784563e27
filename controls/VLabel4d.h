#pragma once
// The shadowed label in its second form; it draws as TVLabel3d does.
#include "controls/VLabel3d.h"

class TVLabel4d : public TVLabel3d {
    Q_OBJECT
public:
    using TVLabel3d::TVLabel3d;
};
