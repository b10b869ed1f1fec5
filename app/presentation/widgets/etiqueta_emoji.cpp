#include "app/presentation/widgets/etiqueta_emoji.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QtMath>

#include <tuple>

namespace korvel::ui {

namespace {

constexpr auto kEsquema = "emoji-en-linea";

// The pictures by address, handed to every text document that asks: passed as bytes they would be written and read
// back through the image plugins, which the start-up does not load.
QHash<QUrl, QImage>& imagenes() {
    static QHash<QUrl, QImage> todas;
    return todas;
}

void ofrecerImagenes() {
    static const bool hecho = [] {
        const QTextDocument::ResourceProvider anterior = QTextDocument::defaultResourceProvider();
        QTextDocument::setDefaultResourceProvider([anterior](const QUrl& url) -> QVariant {
            if (url.scheme() == QLatin1String(kEsquema)) {
                return imagenes().value(url);
            }
            return anterior ? anterior(url) : QVariant();
        });
        return true;
    }();
    (void)hecho;
}

} // namespace

QString emojiYEspacioComoImagen(const QString& emoji, const QFont& fuente) {
    static QHash<QString, QString> hechas;
    const QString clave = emoji + QLatin1Char('\n') + fuente.key();
    if (const auto found = hechas.constFind(clave); found != hechas.constEnd()) {
        return *found;
    }
    const auto linea = [&fuente](const QString& texto) {
        QTextLayout capa(texto, fuente);
        capa.beginLayout();
        QTextLine l = capa.createLine();
        capa.endLayout();
        return std::tuple{l.naturalTextWidth(), l.ascent(), l.descent(), l.leading()};
    };
    const auto [avance, sube, baja, interlinea] = linea(emoji);
    const auto [espacio, subeTexto, bajaTexto, interlineaTexto] = linea(QStringLiteral(" "));
    // No taller than the line: a picture that is would make the text block taller.
    const int alto = qFloor(subeTexto + bajaTexto);
    QString html;
    // The glyph's own font also sizes the line it is on; the picture does not, so it stands in only where the
    // text's font makes the line at least as tall.
    if (avance > 0 && alto > 0 && sube <= subeTexto && baja <= bajaTexto && interlinea <= interlineaTexto) {
        QImage imagen(QSize(qRound(avance), alto), QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        {
            QPainter pintor(&imagen);
            pintor.setFont(fuente);
            pintor.drawText(QPointF(0, subeTexto), emoji);
        }
        ofrecerImagenes();
        QUrl direccion;
        direccion.setScheme(QString::fromLatin1(kEsquema));
        direccion.setPath(QString::number(imagenes().size()));
        imagenes().insert(direccion, imagen);
        // Aligned to the line's top, the picture leaves the line's height alone and puts the glyph's part under the
        // baseline where the text would. A picture's width is whole pixels and the glyph's advance need not be: the
        // space after it takes the difference, so what follows starts where it did.
        const qreal diferencia = avance - imagen.width();
        html = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" style=\"vertical-align: top\">")
                   .arg(direccion.toString())
                   .arg(imagen.width())
                   .arg(imagen.height()) +
               (diferencia == 0 ? QStringLiteral(" ")
                                : QStringLiteral("<span style=\"letter-spacing: %1px\"> </span>").arg(diferencia));
    }
    hechas.insert(clave, html);
    return html;
}

EtiquetaEmoji::EtiquetaEmoji(const QString& emoji, const QString& resto, QWidget* parent)
    : EtiquetaMedida({}, parent), _emoji(emoji), _resto(resto) {
    // The text waits for the polish: set now, it would be laid out with the emoji's glyph at once.
    setTextFormat(Qt::RichText);
}

bool EtiquetaEmoji::event(QEvent* e) {
    const bool hecho = EtiquetaMedida::event(e);
    // The font is final once the style sheets have polished the label.
    if (e->type() == QEvent::Polish || e->type() == QEvent::FontChange) {
        componer();
    }
    return hecho;
}

void EtiquetaEmoji::componer() {
    QString imagen;
    // After " <" the text is laid out in a run of its own in both forms, so it lands on the same pixels.
    if (_resto.startsWith(QStringLiteral(" <")) && qFuzzyCompare(devicePixelRatioF(), 1.0)) {
        imagen = emojiYEspacioComoImagen(_emoji, font());
    }
    const QString texto = imagen.isEmpty() ? _emoji + _resto : imagen + _resto.mid(1);
    if (texto != text()) {
        setText(texto);
    }
}

} // namespace korvel::ui
