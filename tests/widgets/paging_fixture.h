/*
 * Shared setup for the paging widget tests. Text is measured at 10 points per character and 20
 * high, so title widths are predictable. A PagerHost holds the page view and passes appearance
 * events only to the children the page view picks. makePager builds a page view from new
 * RecordingPage objects and keeps them in pages, so tests can read their appearance counts and use
 * isChild to ask whether the host has adopted them.
 */
#pragma once

#include "app/widgets/paging/PagingLayout.h"
#include "app/widgets/paging/PagingTitleButton.h"
#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingView.h"
#include "platform/ui/TextUtils.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace paging_test {

// A page that counts its appearances.
class RecordingPage : public ui::ViewController {
public:
    int appeared = 0;
    int disappeared = 0;

protected:
    void viewDidAppear() override { ++appeared; }
    void viewDidDisappear() override { ++disappeared; }
};

// A screen hosting a page view, forwarding its appearances to the shown page only.
class PagerHost : public ui::ViewController {
public:
    app::PagingView* pager = nullptr;

    void appear()
    {
        beginAppearing();
        endAppearanceTransition();
    }
    void disappear()
    {
        beginDisappearing();
        endAppearanceTransition();
    }

protected:
    std::vector<ui::ViewController*> appearanceChildren() const override
    {
        const auto all = ViewController::appearanceChildren();
        // Without a pager every child hears the host's appearances. With one, the page view
        // filters the list, so only the shown page's counters change.
        return pager ? pager->appearanceChildren(all) : all;
    }
};

// Titles measure 10 points per character, whatever fonts the machine has.
class PagingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::text::setMeasurer([](const QString& text, const QFont&, const QSizeF&) {
            return QRectF(0, 0, 10.0 * text.size(), 20);
        });
        host = std::make_unique<PagerHost>();
        host->view()->resize(375, 700);
    }
    void TearDown() override
    {
        // The host is destroyed while the fake measurer is still installed. Only then is the
        // default measurer restored with an empty function.
        host.reset();
        ui::text::setMeasurer({});
    }

    // A page view of `count` pages over the host's view, 375 x 600.
    app::PagingView* makePager(int count, std::shared_ptr<app::PagingLayout> layout = nullptr,
                               QStringList titles = {})
    {
        if (!layout)
            layout = std::make_shared<app::PagingLayout>();
        std::vector<ui::ViewController*> vcs;
        for (int i = 0; i < count; ++i) {
            pages.push_back(new RecordingPage);
            vcs.push_back(pages.back());
        }
        // With no titles given, each page gets t0, t1 and so on: two characters, so 20 points wide
        // under the fake measurer.
        if (titles.isEmpty())
            for (int i = 0; i < count; ++i)
                titles << QStringLiteral("t%1").arg(i);
        host->pager = new app::PagingView(QRectF(0, 0, 375, 600), host.get(), vcs, titles, layout, nullptr,
                                          host->view());
        return host->pager;
    }

    bool isChild(int page) const
    {
        return pages[size_t(page)]->parentViewController() == host.get();
    }

    std::unique_ptr<PagerHost> host;
    std::vector<RecordingPage*> pages;
};

} // namespace paging_test
