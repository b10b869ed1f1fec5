#include "app/presentation/widgets/kit_formulario.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/theme_sheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui {

QLabel* etiquetaFormulario(const QString& texto, int puntos, core::FontWeight peso, theme::Rol color,
                           const QString& nombre) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(color)));
    return l;
}

QFrame* tarjetaFormulario(const QString& nombre, theme::Rol borde) {
    auto* f = new QFrame;
    f->setObjectName(nombre);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                         .arg(nombre, theme::css(theme::Rol::superficie), theme::css(borde)));
    return f;
}

QLabel* errorCampo(const QString& nombre) {
    QLabel* l = etiquetaFormulario({}, 12, core::FontWeight::medium, theme::Rol::peligroFuerte, nombre);
    l->hide();
    return l;
}

void mostrarErrorCampo(QLabel* error, const QString& mensaje) {
    error->setText(mensaje);
    error->setVisible(!mensaje.isEmpty());
}

QPushButton* botonEleccion(const QString& texto, const QString& nombre, theme::Rol activo) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: "
                                    "12px; padding: 0 12px; font-weight: 600; }"
                                    "QPushButton:checked { background: %4; color: %5; border-color: %4; }")
                         .arg(theme::css(theme::Rol::superficie), theme::css(theme::Rol::textoFuerte),
                              theme::css(theme::Rol::bordeFuerte), theme::css(activo),
                              theme::css(theme::Rol::textoInverso)));
    return b;
}

QString cssConAlfa(theme::Rol rol, int alfa) {
    const QColor c = theme::color(rol, alfa);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString textoDeFallo(const QFuture<void>& futuro) {
    try {
        QFuture<void> copia = futuro;
        copia.waitForFinished();
    } catch (const core::KorvelException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
    return {};
}

} // namespace korvel::ui
