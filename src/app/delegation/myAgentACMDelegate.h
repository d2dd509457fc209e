#pragma once

#include "platform/ui/ScrollViewDelegate.h"

#include <QString>

namespace app {

// How the agent picker hands its pick back: the picked names joined by "," (empty when none)
// and the agent kind the opener gave it.
class myAgentACMDelegate : public ui::WeakProtocol {
public:
    virtual void selectAgent(const QString& text, const QString& typeflag) = 0;
};

} // namespace app
