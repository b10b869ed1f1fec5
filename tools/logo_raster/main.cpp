// Renders the platform's logo (an SVG) into the pixel sizes the screens draw it at, as files of raw pixels
// (premultiplied RGBA, 8 bits each, row by row) the app library carries: the first screen then shows the logo
// without loading the SVG library (korvel_svg), nor any image decoder and its plugins, before its first paint.
//   korvel_logo_raster <drawing.svg> <folder> <side in pixels>...

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() < 4) {
        std::fprintf(stderr, "uso: korvel_logo_raster <dibujo.svg> <carpeta> <lado>...\n");
        return 2;
    }
    QSvgRenderer svg(argumentos[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "korvel_logo_raster: %s no se lee como SVG\n", qPrintable(argumentos[1]));
        return 1;
    }
    const QDir carpeta(argumentos[2]);
    for (qsizetype i = 3; i < argumentos.size(); ++i) {
        bool numero = false;
        const int lado = argumentos[i].toInt(&numero);
        if (!numero || lado <= 0 || lado > 1024) {
            std::fprintf(stderr, "korvel_logo_raster: lado inválido: %s\n", qPrintable(argumentos[i]));
            return 2;
        }
        QImage imagen(lado, lado, QImage::Format_RGBA8888_Premultiplied);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, lado, lado));
        p.end();
        const QString destino = carpeta.filePath(QStringLiteral("icono_korvel_%1.rgba").arg(lado));
        QFile archivo(destino);
        const auto bytes = static_cast<qint64>(imagen.sizeInBytes());
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            archivo.write(reinterpret_cast<const char*>(imagen.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "korvel_logo_raster: no se pudo escribir %s\n", qPrintable(destino));
            return 1;
        }
    }
    return 0;
}
