// The yardstick of the start-up benchmark: the least a Qt program does to put a frameless
// 640 x 480 window of one colour on the screen; with --text it also draws one line of text, so
// it pays for loading a font as the menu does. It says "painted" on standard error when its
// first paint is done, then waits to be closed.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

class TBareWindow : public QWidget {
public:
    explicit TBareWindow(bool text) : FText(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF6, 0xF8, 0xFC));
        if (FText) painter.drawText(40, 40, QStringLiteral("Welcome to the disc"));
        if (FPainted) return;
        FPainted = true;
        std::fputs("painted\n", stderr);
        std::fflush(stderr);
    }

private:
    bool FText;
    bool FPainted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TBareWindow window(argc > 1 && QByteArray(argv[1]) == "--text");
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setFixedSize(640, 480);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
