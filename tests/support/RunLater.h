#pragma once

// A test's own timer for work that must run inside a wait it starts next (a question box, an
// event loop, the menu pumping messages).

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Runs `action` once, `ms` milliseconds after it is made, from whatever event loop runs then.
// Going out of scope it stops, so an action that has not run yet never runs after the test with
// what it refers to gone.
class TRunLater {
public:
    TRunLater(int ms, std::function<void()> action) {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, std::move(action));
        FTimer.start(ms);
    }

private:
    QTimer FTimer;
};
