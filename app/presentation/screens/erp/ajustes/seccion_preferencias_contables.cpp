/*
 * Offers the main currency and the default business group as two combo boxes and saves a pick as
 * soon as the user activates an entry. Both providers' change signals lead to refrescar, which
 * sets the boxes from the held settings without saving. A failed save, or a pick made before
 * settings exist, goes through refrescar too, so the boxes fall back to what is stored. The
 * settings and group providers are dereferenced in the constructor and must not be null.
 */
#include "app/presentation/screens/erp/ajustes/seccion_preferencias_contables.h"

#include "app/core/theme/app_fonts.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui::erp {

namespace {

struct Moneda {
    const char16_t* codigo;
    const char16_t* simbolo;
    const char16_t* nombre;
};

// elegirMoneda uses the combo row as an index into this table, so the box must keep this order.
// The first entry is also what the box shows when the settings are absent or hold a code not
// listed here.
constexpr std::array<Moneda, 4> kMonedas = {{
    {u"MXN", u"$", u"Peso Mexicano (MXN)"},
    {u"USD", u"$", u"Dólar Estadounidense (USD)"},
    {u"EUR", u"€", u"Euro (EUR)"},
    {u"COP", u"$", u"Peso Colombiano (COP)"},
}};

QLabel* etiquetaCampo(const QString& texto) {
    auto* l = textoConsola(texto, 13, false);
    l->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    return l;
}

} // namespace

SeccionPreferenciasContables::SeccionPreferenciasContables(ServiciosAjustesErp servicios, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("SeccionPreferenciasContables"));
    auto* v = tarjetaSeccionAjustes(this, "account_balance", QStringLiteral("Preferencias Contables"),
                                    QStringLiteral("Moneda base y centros de costo por defecto"));
    v->addWidget(etiquetaCampo(QStringLiteral("Moneda Principal")));
    _moneda = new QComboBox;
    _moneda->setObjectName(QStringLiteral("monedaPrincipal"));
    _moneda->setFont(core::AppFonts::font(14, core::FontWeight::regular));
    for (const Moneda& m : kMonedas) {
        // The visible text joins name and symbol, such as "Euro (EUR) (€)", while the item data
        // holds just "EUR", which refrescar searches for.
        _moneda->addItem(QString::fromUtf16(m.nombre) + QStringLiteral(" (") + QString::fromUtf16(m.simbolo) + u')',
                         QString::fromUtf16(m.codigo));
    }
    // activated comes from a user's pick and not from setCurrentIndex, so a refresh does not start
    // a save.
    connect(_moneda, &QComboBox::activated, this, &SeccionPreferenciasContables::elegirMoneda);
    v->addWidget(_moneda);

    v->addWidget(etiquetaCampo(QStringLiteral("Cuenta / Centro de Costos Predeterminado")));
    v->addWidget(
        textoConsola(QStringLiteral("Se preseleccionará automáticamente al registrar transacciones rápidas."), 12));
    _cuenta = new QComboBox;
    _cuenta->setObjectName(QStringLiteral("cuentaPredeterminada"));
    _cuenta->setFont(core::AppFonts::font(14, core::FontWeight::regular));
    connect(_cuenta, &QComboBox::activated, this, &SeccionPreferenciasContables::elegirCuenta);
    v->addWidget(_cuenta);

    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &SeccionPreferenciasContables::refrescar);
    connect(_s.erp.get(), &ErpProvider::changed, this, &SeccionPreferenciasContables::refrescar);
    refrescar();
}

void SeccionPreferenciasContables::refrescar() {
    const auto& c = _s.configuracion->configuracion();
    const QSignalBlocker bloqueoMoneda(_moneda);
    const int indiceMoneda = c ? _moneda->findData(c->monedaCodigo) : 0;
    // findData returns -1 for an unlisted code. The box then shows row 0, but nothing is written
    // back, so the stored code stays as it was.
    _moneda->setCurrentIndex(indiceMoneda < 0 ? 0 : indiceMoneda);

    const QSignalBlocker bloqueoCuenta(_cuenta);
    // The groups may have changed, so the list is rebuilt, and the selection lost by clear() has
    // to be set again below.
    _cuenta->clear();
    // Row 0 carries an empty id, which elegirCuenta turns into "no default group".
    _cuenta->addItem(QStringLiteral("Ninguno (Preguntar siempre al registrar)"), QString());
    for (const domain::GrupoNegocio& g : _s.erp->grupos()) {
        _cuenta->addItem(g.nombre, g.idGrupo);
    }
    // No settings, no default and an empty id all select row 0; an id missing from the current
    // groups ends there too, through the -1 check.
    const int indiceCuenta = c && c->idGrupoPredeterminado && !c->idGrupoPredeterminado->isEmpty()
                                 ? _cuenta->findData(*c->idGrupoPredeterminado)
                                 : 0;
    _cuenta->setCurrentIndex(indiceCuenta < 0 ? 0 : indiceCuenta);
}

void SeccionPreferenciasContables::elegirMoneda(int indice) {
    if (indice < 0 || indice >= static_cast<int>(kMonedas.size()) || !_s.configuracion->configuracion()) {
        refrescar();
        return;
    }
    const Moneda& m = kMonedas[static_cast<std::size_t>(indice)];
    const QString codigo = QString::fromUtf16(m.codigo);
    // The code is copied into the callback because it is needed for the message once the save has
    // finished.
    alGuardar(this, _s.configuracion->actualizarMoneda(QString::fromUtf16(m.simbolo), codigo),
              [this, codigo](const QString& error) {
                  if (!error.isEmpty()) {
                      SnackBar::show(this, QStringLiteral("Error al cambiar moneda: ") + error, SnackBar::Kind::error);
                      // An empty error means success. On failure the box still shows the rejected
                      // currency until this puts the stored one back.
                      refrescar();
                      return;
                  }
                  SnackBar::show(this, QStringLiteral("Moneda actualizada a ") + codigo, SnackBar::Kind::success, 2000);
              });
}

void SeccionPreferenciasContables::elegirCuenta(int indice) {
    if (indice < 0 || !_s.configuracion->configuracion()) {
        refrescar();
        return;
    }
    const QString id = _cuenta->itemData(indice).toString();
    // The setting is optional, so the empty id of row 0 is sent as nullopt rather than as an empty
    // string.
    const std::optional<QString> idGrupo = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    alGuardar(this, _s.configuracion->actualizarGrupoPredeterminado(idGrupo), [this](const QString& error) {
        if (!error.isEmpty()) {
            SnackBar::show(this, QStringLiteral("Error al actualizar cuenta: ") + error, SnackBar::Kind::error);
            refrescar();
            return;
        }
        SnackBar::show(this, QStringLiteral("Cuenta predeterminada actualizada."), SnackBar::Kind::success, 2000);
    });
}

} // namespace korvel::ui::erp
