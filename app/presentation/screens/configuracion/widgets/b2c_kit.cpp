/*
 * Creates the switch rows, notices, save buttons and choice chips that the settings cards place in
 * their own layouts, and updates the last two afterwards. Nothing is stored here: each function
 * returns plain pointers, and the widgets are owned by whatever layout or parent the card gives
 * them. Object names come from the caller's text, so they must be distinct within a card.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_kit.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui::b2c_kit {

using theme::Rol;

FilaInterruptor filaInterruptor(const QString& titulo, const QString& nombre, bool activo) {
    FilaInterruptor f;
    f.fila = new QWidget;
    auto* h = new QHBoxLayout(f.fila);
    h->setContentsMargins(0, 4, 0, 4);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(etiquetaFormulario(titulo, 14, core::FontWeight::semiBold, Rol::textoPrincipal));
    // Starts empty because the text depends on the card, which sets it through the returned
    // pointer. Its object name is derived from the switch: "recoger" gives "recogerDetalle".
    f.detalle =
        etiquetaFormulario({}, 12, core::FontWeight::regular, Rol::textoSecundario, nombre + QStringLiteral("Detalle"));
    textos->addWidget(f.detalle);
    h->addLayout(textos, 1);
    f.interruptor = new ToggleSwitch;
    f.interruptor->setObjectName(nombre);
    f.interruptor->setCheckable(true);
    // Set before the row is returned, so no handler of the card is connected yet and the initial
    // state triggers nothing.
    f.interruptor->setChecked(activo);
    h->addWidget(f.interruptor, 0, Qt::AlignVCenter);
    return f;
}

QLabel* aviso(const QString& texto, Rol fondo, Rol borde, Rol color, const QString& nombre) {
    QLabel* l = etiquetaFormulario(texto, 12, core::FontWeight::medium, color, nombre);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 10px; color: %3; "
                                    "padding: 8px 10px; }")
                         .arg(theme::css(fondo), theme::css(borde), theme::css(color)));
    return l;
}

QPushButton* botonGuardar(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setMinimumHeight(48);
    b->setCursor(Qt::PointingHandCursor);
    // The disabled rule is what the user sees while marcarGuardando keeps the button off.
    b->setStyleSheet(theme::hoja("QPushButton { background: @primario; color: @textoInverso; border: none; "
                                 "border-radius: 12px; font-weight: 700; padding: 0 16px; } QPushButton:disabled { "
                                 "background: @textoTenue; }"));
    return b;
}

// `texto` is the normal label, which is not remembered here; the same one has to be passed when
// saving ends.
void marcarGuardando(QPushButton* boton, bool guardando, const QString& texto) {
    boton->setEnabled(!guardando);
    boton->setText(guardando ? QStringLiteral("Guardando...") : texto);
}

std::vector<QPushButton*> elecciones(QBoxLayout* destino, const std::vector<int>& valores,
                                     const std::function<QString(int)>& rotulo, const QString& prefijo, int elegido,
                                     std::function<void(int)> alElegir) {
    auto* contenedor = new QWidget;
    auto* flujo = new FlowLayout(contenedor, 8, 8);
    std::vector<QPushButton*> botones;
    for (const int valor : valores) {
        QPushButton* b = botonEleccion(rotulo(valor), prefijo + QString::number(valor), Rol::primario);
        // The callback and the value are copied into the handler, since both the parameter and the
        // loop variable are gone by the time of a tap.
        QObject::connect(b, &QPushButton::clicked, b, [alElegir, valor] { alElegir(valor); });
        flujo->addWidget(b);
        // Kept in the order of `valores`, which marcarEleccion relies on.
        botones.push_back(b);
    }
    marcarEleccion(botones, valores, elegido);
    destino->addWidget(contenedor);
    return botones;
}

// Pairs button i with value i, so `valores` must hold at least as many entries as `botones`. Every
// button is set, which also clears the previous choice: with 15, 30 and 45, choosing 45 checks the
// third, and 50 checks none.
void marcarEleccion(const std::vector<QPushButton*>& botones, const std::vector<int>& valores, int elegido) {
    for (std::size_t i = 0; i < botones.size(); ++i) {
        botones[i]->setChecked(valores[i] == elegido);
    }
}

} // namespace korvel::ui::b2c_kit
