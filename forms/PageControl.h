// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A page control whose tabs all have the same fixed width, as the main
// window's pages are laid out for.

#include <QTabBar>
#include <QTabWidget>

namespace forms {

class FixedWidthTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FixedWidthTabBar(int tabWidth, QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    int tabWidth_;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 200;

    explicit TPageControl(QWidget* parent = nullptr);
};

}  // namespace forms
