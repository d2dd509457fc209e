/*
 * Builds one section header or footer view on the first call to viewInstance and keeps it. The
 * maker runs viewInitialized and then the optional setup closure on that new view, and update
 * passes the maker to the view when the view can bind to it. The destructor expires the life token
 * before it hides and retires the view.
 */
#include "app/formmakers/ViewMaker.h"

#include "app/formmakers/BaseHeaderFooterView.h"

namespace app {

ViewMaker::ViewMaker(ViewFactory viewType)
    : m_viewType(std::move(viewType))
{
}

ViewMaker::~ViewMaker()
{
    // Resetting first expires every weak handle taken from lifeToken before the view goes away.
    m_life.reset();
    if (m_viewInstance) {
        m_viewInstance->hide();
        m_viewInstance->setParent(nullptr);
        m_viewInstance->deleteLater();
    }
}

void ViewMaker::update()
{
    if (auto* bindable = dynamic_cast<BindableHeaderFooter*>(viewInstance()))
        bindable->updateWithViewMaker(*this);
}

QWidget* ViewMaker::viewInstance()
{
    if (m_viewInstance)
        return m_viewInstance;
    // Without a factory, the plain base view is made.
    QWidget* view = m_viewType ? m_viewType() : new BaseHeaderFooterView;
    // The view is stored before the hooks run, so a hook that calls viewInstance gets this view
    // and does not make a second one.
    m_viewInstance = view;
    viewInitialized(*view);
    if (m_viewSetup)
        m_viewSetup(*view);
    return view;
}

ViewMaker& ViewMaker::viewSetup(std::function<void(QWidget&)> setup)
{
    m_viewSetup = std::move(setup);
    return *this;
}

ViewMaker& ViewMaker::dynamicViewHeight(HeightClosure height)
{
    m_dynamicViewHeight = std::move(height);
    return *this;
}

} // namespace app
