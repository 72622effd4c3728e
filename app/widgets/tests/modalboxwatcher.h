#pragma once
// Runs a check on the next modal window once its event loop runs (message boxes and dialogs block in
// exec). Polls a bounded number of times; a box that never shows fails the check instead of hanging.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

inline void WhenModalShown(std::function<void(QWidget*)> check)
{
    constexpr int kPollMs = 10;
    constexpr int kMaxPolls = 500;
    auto* timer = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, polls, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*polls < kMaxPolls)
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal) {
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        check(modal);
    });
    timer->start(kPollMs);
}
