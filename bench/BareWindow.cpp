// The yardstick of the start-up benchmark: the least a Qt program does to put a frameless
// 640 x 480 window of one colour on the screen. It says "painted" on standard error when its
// first paint is done, then waits to be closed.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0xF6, 0xF8, 0xFC));
        if (FPainted) return;
        FPainted = true;
        std::fputs("painted\n", stderr);
        std::fflush(stderr);
    }

private:
    bool FPainted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TBareWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setFixedSize(640, 480);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
