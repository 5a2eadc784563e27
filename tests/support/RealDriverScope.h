#pragma once
#include "base/Interaction.h"
#include "dialogs/RealDriver.h"

// The real driver for one test; the previous driver comes back afterwards.
class RealDriverScope {
public:
    RealDriverScope() { previous_ = SetInteractionDriver(&InstallRealDriver()); }
    ~RealDriverScope() { SetInteractionDriver(previous_); }
    RealDriverScope(const RealDriverScope&) = delete;
    RealDriverScope& operator=(const RealDriverScope&) = delete;

private:
    InteractionDriver* previous_;
};
