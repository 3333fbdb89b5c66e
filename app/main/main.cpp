#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::fputs("Korvander: the main window is not built yet.\n", stderr);
    return 0;
}
