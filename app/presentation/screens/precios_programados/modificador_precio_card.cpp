/*
 * Builds the card that sets whether a price rule raises or lowers prices, in which unit and by how
 * much. Type and unit are reported by signal and painted by `mostrar`. The value works
 * differently: the constructor fills its field once, and from then on the field keeps its own
 * text, which is filtered and reported as a number on each edit. Changing the type or unit
 * therefore repaints the sign, suffix and hint but leaves the typed number alone.
 */
#include "app/presentation/screens/precios_programados/modificador_precio_card.h"

#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::TipoAjustePrecio;
using domain::UnidadCalculoPrecio;
using theme::Rol;

ModificadorPrecioCard::ModificadorPrecioCard(TipoAjustePrecio tipo, UnidadCalculoPrecio unidad, double valor,
                                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("ModificadorPrecioCard"));
    QVBoxLayout* v = cuerpoTarjeta(this, QStringLiteral("Modificador de Precio"),
                                   QStringLiteral("Define el comportamiento de tarifa automática"));
    auto* tipos = new QHBoxLayout;
    _aumento = botonEleccion(QStringLiteral("Aumento (+)"), QStringLiteral("tipoAumento"), Rol::exito);
    _descuento = botonEleccion(QStringLiteral("Descuento (-)"), QStringLiteral("tipoDescuento"), Rol::peligro);
    tipos->addWidget(_aumento, 1);
    tipos->addWidget(_descuento, 1);
    v->addLayout(tipos);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Unidad de cálculo"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* unidades = new QHBoxLayout;
    _porcentaje = botonEleccion(QStringLiteral("% Porcentaje"), QStringLiteral("unidadPorcentaje"), Rol::primario);
    _monto = botonEleccion(QStringLiteral("$ Monto Fijo"), QStringLiteral("unidadMonto"), Rol::primario);
    unidades->addWidget(_porcentaje, 1);
    unidades->addWidget(_monto, 1);
    v->addLayout(unidades);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Valor a aplicar"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* fila = new QHBoxLayout;
    // The sign and the suffix start out empty; the call to `mostrar` at the end of the constructor
    // fills both.
    _prefijo = etiquetaFormulario(QString(), 18, core::FontWeight::bold, Rol::exito, QStringLiteral("prefijoValor"));
    _prefijo->setWordWrap(false);
    fila->addWidget(_prefijo);
    // The local variable keeps the concrete type because `setComa` is called on it, while the
    // member is declared as a plain QLineEdit.
    auto* campo = new CampoMonto;
    campo->setComa(ComaMonto::rechazada);
    campo->setText(textoInicialValorRegla(valor));
    _valor = campo;
    _valor->setObjectName(QStringLiteral("campoValorRegla"));
    _valor->setMinimumHeight(44);
    theme::aplicarEstilo(_valor, theme::Estilo::campo);
    fila->addWidget(_valor, 1);
    _sufijo =
        etiquetaFormulario(QString(), 15, core::FontWeight::bold, Rol::textoSecundario, QStringLiteral("sufijoValor"));
    _sufijo->setWordWrap(false);
    // Reserves the width of "MXN" plus 4 pixels even while the suffix is "%", so the value field
    // does not change width when the unit is switched.
    _sufijo->setMinimumWidth(_sufijo->fontMetrics().horizontalAdvance(QStringLiteral("MXN")) + 4);
    fila->addWidget(_sufijo);
    v->addLayout(fila);

    connect(_aumento, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit tipoCambiado(TipoAjustePrecio::aumento);
    });
    connect(_descuento, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit tipoCambiado(TipoAjustePrecio::descuento);
    });
    connect(_porcentaje, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit unidadCambiada(UnidadCalculoPrecio::porcentaje);
    });
    connect(_monto, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit unidadCambiada(UnidadCalculoPrecio::montoFijo);
    });
    // `textEdited` fires for the user's edits but not for `setText`, so neither the initial text
    // nor the correction below runs this handler again.
    connect(_valor, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString limpio = filtrarValorRegla(texto);
        // `setText` moves the cursor to the end of the field. Calling it only when the filter
        // changed something lets the user type in the middle of a number without the cursor
        // jumping.
        if (limpio != texto) {
            _valor->setText(limpio);
        }
        // The number is read from the filtered text, not from what was typed, so it matches what
        // the field shows. It is sent on each edit, even if the filter has just undone that edit.
        emit valorCambiado(leerValorRegla(limpio));
    });
    mostrar(tipo, unidad);
}

// Each pair of buttons is painted from one flag, so exactly one of each pair ends up checked. A
// fixed discount, for example, gives "- " in the `peligro` colour, the suffix "MXN" and the hint
// "10.00".
void ModificadorPrecioCard::mostrar(TipoAjustePrecio tipo, UnidadCalculoPrecio unidad) {
    const bool aumento = tipo == TipoAjustePrecio::aumento;
    const bool porcentaje = unidad == UnidadCalculoPrecio::porcentaje;
    _aumento->setChecked(aumento);
    _descuento->setChecked(!aumento);
    _porcentaje->setChecked(porcentaje);
    _monto->setChecked(!porcentaje);
    _prefijo->setText(aumento ? QStringLiteral("+ ") : QStringLiteral("- "));
    _prefijo->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(theme::css(aumento ? Rol::exito : Rol::peligro)));
    _sufijo->setText(porcentaje ? QStringLiteral("%") : QStringLiteral("MXN"));
    // The placeholder is visible only while the field is empty and is never read as a value.
    _valor->setPlaceholderText(porcentaje ? QStringLiteral("15") : QStringLiteral("10.00"));
}

} // namespace korvel::ui
