#include "platform/plugins/web/EnginePageView.h"

namespace web {

namespace {

class QtWebEngine final : public WebEngine {
public:
    std::unique_ptr<PageView> createPageView(QWidget* parent) override
    {
        return std::make_unique<EnginePageView>(parent);
    }
};

} // namespace

} // namespace web

extern "C" __attribute__((visibility("default"))) web::WebEngine* oaWebEngine()
{
    static web::QtWebEngine engine;
    return &engine;
}
