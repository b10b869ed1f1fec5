/*
 * Lists the expenses by payment method, each with its amount and its share as a text and as a bar.
 * A refresh hides the card when there is nothing to share out; otherwise it matches the number of
 * rows to the methods and rewrites every row. Rows are reused, and _filas and _contenedores are
 * parallel lists in which the container owns the widgets that the row points to.
 */
#include "app/presentation/screens/erp/graficos/grafica_metodos_pago.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"
#include "app/presentation/widgets/charts/barra_proporcion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {
constexpr int kLadoIcono = 18;
}

core::MaterialIcon GraficaMetodosPago::iconoMetodo(const QString& metodo) {
    const QString clave = metodo.toLower();
    if (clave == u"efectivo") {
        return "payments";
    }
    if (clave == u"tarjeta") {
        return "credit_card";
    }
    if (clave == u"transferencia") {
        return "account_balance";
    }
    // Reached by every other name, an empty one included. The whole name is compared, so "tarjeta
    // de crédito" ends here and not at the card icon.
    return "account_balance_wallet";
}

QString GraficaMetodosPago::textoMonto(double monto, double total) {
    // A total of zero or less gives 0.0% instead of a division by zero. Otherwise 250 of 1,000
    // gives 0.25, shown as 25.0%. Each share is rounded on its own to one decimal, so three equal
    // methods read 33.3% each and add up to 99.9%.
    const double parte = total > 0 ? monto / total : 0;
    return core::formatMoney(monto) + QStringLiteral(" (") + QString::number(parte * 100, 'f', 1) +
           QStringLiteral("%)");
}

GraficaMetodosPago::GraficaMetodosPago(const ErpGraficosProvider* graficos, QWidget* parent)
    : QFrame(parent), _graficos(graficos) {
    setObjectName(QStringLiteral("GraficaMetodosPago"));
    setProperty("graficos", QStringLiteral("tarjeta"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaGraficos(this);
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(16, 14, 16, 14);
    _columna->setSpacing(10);
    _columna->addWidget(encabezadoGraficos(QStringLiteral("DISTRIBUCIÓN DE EGRESOS POR MÉTODO DE PAGO"),
                                           QStringLiteral("tituloMetodos")));
    refrescar();
}

// Leaves exactly `cuantas` rows, adding and removing at the end so that the remaining containers
// keep their position and number. New rows are blank until refrescar fills them.
void GraficaMetodosPago::ajustarFilas(size_t cuantas) {
    while (_filas.size() > cuantas) {
        // The labels and the bar are children of the container and are deleted with it, so the
        // pointers in the matching Fila must be dropped here too.
        delete _contenedores.back();
        _contenedores.pop_back();
        _filas.pop_back();
    }
    while (_filas.size() < cuantas) {
        const int i = static_cast<int>(_filas.size());
        auto* contenedor = new QWidget;
        // Only the container's name carries the index. The names inside repeat in every row, so a
        // widget has to be looked up through its container.
        contenedor->setObjectName(QStringLiteral("metodo%1").arg(i));
        auto* col = new QVBoxLayout(contenedor);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(5);
        auto* fila = new QHBoxLayout;
        fila->setSpacing(8);
        Fila f;
        f.icono = new QLabel;
        f.icono->setObjectName(QStringLiteral("iconoMetodo"));
        f.icono->setFixedSize(kLadoIcono, kLadoIcono);
        fila->addWidget(f.icono);
        f.nombre = new QLabel;
        f.nombre->setObjectName(QStringLiteral("nombreMetodo"));
        f.nombre->setFont(core::AppFonts::font(12, core::FontWeight::bold));
        fila->addWidget(f.nombre, 1);
        f.monto = new QLabel;
        f.monto->setObjectName(QStringLiteral("montoMetodo"));
        f.monto->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
        f.monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila->addWidget(f.monto);
        col->addLayout(fila);
        f.barra = new charts::BarraProporcion(theme::color(Rol::primarioClaro));
        f.barra->setObjectName(QStringLiteral("barraMetodo"));
        col->addWidget(f.barra);
        _columna->addWidget(contenedor);
        _contenedores.push_back(contenedor);
        _filas.push_back(f);
    }
}

void GraficaMetodosPago::refrescar() {
    const double total = _graficos ? _graficos->totalGastos() : 0;
    // Besides hiding an empty card, this test guarantees a total above zero for the divisions in
    // the loop.
    if (!_graficos || _graficos->gastosPorMetodo().empty() || total <= 0) {
        ajustarFilas(0);
        mostrarTarjeta(this, false);
        return;
    }
    const auto& metodos = _graficos->gastosPorMetodo();
    ajustarFilas(metodos.size());
    for (size_t i = 0; i < metodos.size(); ++i) {
        const auto& [metodo, monto] = metodos[i];
        Fila& f = _filas[i];
        const core::MaterialIcon icono = iconoMetodo(metodo);
        // Kept as text because the icon's name cannot be read back from the pixmap.
        f.claveIcono = nombreIcono(icono);
        // Drawn for the pixel density the card has at this moment, so that it stays sharp on dense
        // screens; it is drawn again only at the next refresh.
        f.icono->setPixmap(icono.pixmap(kLadoIcono, theme::color(Rol::textoTenue), devicePixelRatioF()));
        f.nombre->setText(metodo.toUpper());
        f.monto->setText(textoMonto(monto, total));
        // The same share as in the text, but from 0 to 1: 250 of 1,000 sets 0.25.
        f.barra->setFraccion(monto / total);
    }
    mostrarTarjeta(this, true);
}

} // namespace korvel::ui::erp
