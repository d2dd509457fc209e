#pragma once

#include "app/formmakers/FormMaker.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

// A phone-sized window whose table sits in a superview, served by one form engine.
struct FormFixture {
    FormFixture()
    {
        window.resize(375, 700);
        superview = new QWidget(&window);
        superview->setGeometry(0, 0, 375, 700);
        table = new ui::TableView(ui::TableView::Style::Grouped, superview);
        table->setGeometry(0, 0, 375, 700);
        form = std::make_unique<app::FormMaker>(table);
        window.show();
    }

    // Shows the form as it stands.
    void show()
    {
        form->reload();
        table->layoutIfNeeded();
        QCoreApplication::processEvents();
    }

    // A finger's tap in the middle of a row: the press goes to the deepest widget there and
    // travels up the parents when nobody takes it, as on screen.
    // x: where across the row, from its left edge (the middle when negative).
    void tapRow(const ui::IndexPath& path, int x = -1)
    {
        table->layoutIfNeeded();
        const QRectF rect = table->rectForRow(path);
        QPointF at = rect.center();
        if (x >= 0)
            at.setX(rect.left() + x);
        const QPoint point = (at - table->contentOffset()).toPoint();
        tapAt(table, point);
    }

    static void tapAt(QWidget* root, QPoint point)
    {
        QWidget* child = root->childAt(point);
        QWidget* target = child ? child : root;
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF local = target->mapFrom(root, QPointF(point));
            QMouseEvent event(type, local, root->mapToGlobal(QPointF(point)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    QWidget window;
    QWidget* superview = nullptr;
    ui::TableView* table = nullptr;
    std::unique_ptr<app::FormMaker> form;
};
