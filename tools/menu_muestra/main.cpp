// korvel_menu_muestra <menu.txt> <out.png> <out.pdf>: renders a demo menu as a photo and as a PDF.
#include "tools/menu_muestra/menu_muestra.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvel_menu_muestra <menu.txt> <out.png> <out.pdf>\n");
        return 2;
    }
    const QStringList lineas = korvel::tools::lineasDeMenu(QString::fromLocal8Bit(argv[1]));
    if (lineas.isEmpty()) {
        std::fprintf(stderr, "korvel_menu_muestra: %s has no lines\n", argv[1]);
        return 1;
    }
    const bool png = korvel::tools::imagenDeMenu(lineas).save(QString::fromLocal8Bit(argv[2]), "PNG");
    const bool pdf = korvel::tools::pdfDeMenu(lineas, QString::fromLocal8Bit(argv[3]));
    return png && pdf ? 0 : 1;
}
