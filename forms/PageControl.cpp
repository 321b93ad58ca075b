// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/PageControl.h"

namespace forms {

FixedWidthTabBar::FixedWidthTabBar(int tabWidth, QWidget* parent)
    : QTabBar(parent), tabWidth_(tabWidth) {
    setExpanding(false);
    setElideMode(Qt::ElideRight);
}

QSize FixedWidthTabBar::tabSizeHint(int index) const {
    return {tabWidth_, QTabBar::tabSizeHint(index).height()};
}

QSize FixedWidthTabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new FixedWidthTabBar(kTabWidth, this));
}

}  // namespace forms
