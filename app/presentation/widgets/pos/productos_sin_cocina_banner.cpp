/*
 * Decides whether to show the notice about products that reach no kitchen, and builds its text.
 * Sources come in as callbacks in _f, and recontar() asks them again on every run, so the widget
 * keeps no copy of the catalogue. Watched signals go through programarRecuento(), which joins a
 * burst into one recontar() call. Dismissing sets _descartado, which later recounts check first,
 * so the notice stays hidden for this widget's lifetime.
 */
#include "app/presentation/widgets/pos/productos_sin_cocina_banner.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace korvel::ui {

// The caller passes only the uncovered products; an empty list gives nullopt, which recontar()
// takes as "hide". One product is named in the text, while several are only counted: three give
// "Hay 3 productos ...". imprimeComandas changes the wording alone, not which products count.
std::optional<QString> mensajeProductosSinCocina(const std::vector<domain::Producto>& sinCocina, bool imprimeComandas) {
    if (sinCocina.empty()) {
        return std::nullopt;
    }
    if (sinCocina.size() == 1) {
        const QString& nombre = sinCocina.front().nombre;
        return imprimeComandas
                   ? QStringLiteral("El producto \"%1\" no se está imprimiendo en cocina. Agrégalo en Ajustes en la "
                                    "estación de cocina.")
                         .arg(nombre)
                   : QStringLiteral("El producto \"%1\" no tiene estación KDS asignada. Agrégalo en Ajustes en la "
                                    "estación de cocina.")
                         .arg(nombre);
    }
    const QString n = QString::number(sinCocina.size());
    return imprimeComandas ? QStringLiteral("Hay %1 productos que no se están imprimiendo en cocina. Agrégalos en "
                                            "Ajustes en la estación de cocina.")
                                 .arg(n)
                           : QStringLiteral("Hay %1 productos sin estación KDS asignada. Agrégalos en Ajustes en la "
                                            "estación de cocina.")
                                 .arg(n);
}

ProductosSinCocinaBanner::ProductosSinCocinaBanner(FuentesSinCocina fuentes, QWidget* parent)
    : QWidget(parent), _f(std::move(fuentes)) {
    setObjectName(QStringLiteral("ProductosSinCocinaBanner"));
    // A QWidget subclass paints its style sheet background only with this attribute; without it
    // the box behind the text would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja(
        "#ProductosSinCocinaBanner { background: @avisoFondo; border: 1px solid @avisoClaro; border-radius: 12px; }"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 6, 6, 6);
    fila->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("print").pixmap(20, theme::color(theme::Rol::avisoTexto)));
    fila->addWidget(icono);
    _texto = new QLabel;
    _texto->setObjectName(QStringLiteral("mensajeSinCocina"));
    _texto->setWordWrap(true);
    _texto->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    _texto->setStyleSheet(theme::hoja("color: @avisoProfundo; background: transparent;"));
    fila->addWidget(_texto, 1);
    _activar = new QPushButton(QStringLiteral("Activar"));
    _activar->setObjectName(QStringLiteral("activarCocinas"));
    _activar->setCursor(Qt::PointingHandCursor);
    _activar->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    _activar->setStyleSheet(
        theme::hoja("QPushButton { color: @avisoTexto; background: transparent; border: none; padding: 6px 8px; }"));
    connect(_activar, &QPushButton::clicked, this, [this] {
        if (_f.activar) {
            _f.activar(this);
        }
    });
    fila->addWidget(_activar);
    _ocultar = new QToolButton;
    _ocultar->setObjectName(QStringLiteral("ocultarAviso"));
    _ocultar->setToolTip(QStringLiteral("Ocultar aviso"));
    _ocultar->setCursor(Qt::PointingHandCursor);
    _ocultar->setIcon(core::MaterialIcon("close").icon(18, theme::color(theme::Rol::avisoTexto)));
    _ocultar->setAutoRaise(true);
    connect(_ocultar, &QToolButton::clicked, this, [this] {
        _descartado = true;
        recontar();
    });
    fila->addWidget(_ocultar);
    // Sets the first state from the sources as they are now; later changes arrive only through
    // signals registered with observar() or direct calls.
    recontar();
}

// isHidden() tells whether the notice itself was hidden, not whether it is on screen, so the text
// is also returned while a parent window is not shown yet.
QString ProductosSinCocinaBanner::mensaje() const {
    return isHidden() ? QString() : _texto->text();
}

void ProductosSinCocinaBanner::programarRecuento() {
    if (_pendiente) {
        return;
    }
    _pendiente = true;
    // Several holders change together (a business switch): one recount for all of them.
    QTimer::singleShot(0, this, [this] {
        // Cleared before recounting, so a change signalled during the recount can queue another
        // one.
        _pendiente = false;
        recontar();
    });
}

void ProductosSinCocinaBanner::recontar() {
    const auto ocultar = [this] {
        _texto->clear();
        setVisible(false);
    };
    if (_descartado) {
        return ocultar();
    }
    // A missing callback and an unknown role both end as nullopt, which differs from both
    // administrator roles and so hides the notice.
    const auto rol = _f.rol ? _f.rol() : std::nullopt;
    if (rol != domain::UserRole::admin && rol != domain::UserRole::superAdmin) {
        return ocultar();
    }
    if (!_f.productos || _f.productos().empty()) {
        return ocultar();
    }
    // Read once, so that the coverage check and the wording below use the same rules. Missing
    // callbacks fall back to default rules and empty lists.
    const domain::ReglasCobertura reglas = _f.reglas ? _f.reglas() : domain::ReglasCobertura{};
    const auto sinCocina = domain::CoberturaCocinaHelper::obtenerProductosSinCocina(
        _f.cocinas ? _f.cocinas() : std::vector<domain::EstacionCocina>{},
        _f.empleados ? _f.empleados() : std::vector<domain::Empleado>{}, reglas, _f.productos());
    const auto texto = mensajeProductosSinCocina(sinCocina, reglas.permiteImprimirComandas);
    if (!texto) {
        return ocultar();
    }
    _texto->setText(*texto);
    setVisible(true);
}

} // namespace korvel::ui
