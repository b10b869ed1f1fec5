/*
 * Shows a barcode switch and, while it is on, one row per variant draft with a text field, a scan
 * button and a generate button. The form provider holds the state: the widgets write into it, and
 * actualizar() copies it back into them. The section does not subscribe to the form, so its owner
 * has to call actualizar() after the form changes. Rows are rebuilt only when the switch or the
 * list of draft ids changes; otherwise their texts are refreshed in place.
 */
#include "app/presentation/screens/catalogo/widgets/producto_codigo_barras_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/producto_stock_section.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// A round, lightly tinted button with an 18-point icon.
QPushButton* botonCircular(const QString& objectName, core::MaterialIcon icono, const QString& tooltip,
                           theme::Rol rol) {
    // Created without a parent; the layout it is added to gives it one. The 22-pixel radius in
    // both sheets is half of the fixed 44-pixel side, which makes the button a circle, so size and
    // radius must change together.
    auto* b = new QPushButton;
    b->setObjectName(objectName);
    b->setToolTip(tooltip);
    b->setFixedSize(44, 44);
    b->setIcon(icono.icon(18, theme::color(rol)));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(rol == theme::Rol::primario
                         ? theme::hoja("QPushButton { background: @primarioFondo; border: none; border-radius: 22px; }"
                                       " QPushButton:hover { background: @primarioSuave; }")
                         : theme::hoja("QPushButton { background: @superficieApagada; border: none; border-radius: "
                                       "22px; } QPushButton:hover { background: @borde; }"));
    return b;
}

} // namespace

// The form is kept as a plain pointer and read at once by the closing actualizar(), so it must not
// be null and must outlive this widget. The scanner function may be empty.
ProductoCodigoBarrasSection::ProductoCodigoBarrasSection(ProductoFormProvider* form, Escanear escanear, QWidget* parent)
    : QWidget(parent), _form(form), _escanear(std::move(escanear)) {
    setObjectName(QStringLiteral("ProductoCodigoBarrasSection"));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(8);
    _switch = new FilaInterruptor(QStringLiteral("codigoBarras"), QStringLiteral("Código de barras"),
                                  QStringLiteral("Asigna o genera un código por precio"));
    connect(_switch->interruptor(), &ToggleSwitch::toggled, this, [this](bool valor) {
        Haptics::light();
        _form->toggleLlevarCodBarras(valor);
    });
    _columna->addWidget(_switch);
    actualizar();
}

// Gives null for an index out of range, which includes any index while the switch is off, because
// the lists are empty then. The sign is tested before the cast, as -1 would turn into a huge
// unsigned index.
CampoFormulario* ProductoCodigoBarrasSection::campoCodigo(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_campos.size()) ? _campos[static_cast<std::size_t>(fila)] : nullptr;
}

QPushButton* ProductoCodigoBarrasSection::botonGenerar(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_generar.size()) ? _generar[static_cast<std::size_t>(fila)] : nullptr;
}

QPushButton* ProductoCodigoBarrasSection::botonEscanear(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_escanearBotones.size())
               ? _escanearBotones[static_cast<std::size_t>(fila)]
               : nullptr;
}

// Brings the widgets in line with the form. The order matters: rows are rebuilt first if needed,
// so the texts below are written into the current fields and not into deleted ones.
void ProductoCodigoBarrasSection::actualizar() {
    const auto& estado = _form->estado();
    _switch->mostrar(estado.llevarCodBarras);
    // The signature holds the switch state and the draft ids in order: ids a and b give "si|a|b"
    // when on and "-|a|b" when off. It is never empty, so the first call, made while _firma is
    // still empty, goes through reconstruir().
    QString firma = estado.llevarCodBarras ? QStringLiteral("si") : QStringLiteral("-");
    for (const auto& fila : estado.varianteDrafts()) {
        firma += QLatin1Char('|') + fila.id;
    }
    // Codes and names are left out of the signature on purpose: typing a code changes only the
    // draft's sku, so the field being edited survives the refresh instead of being deleted under
    // the cursor.
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
    const auto& filas = estado.varianteDrafts();
    // With the switch off _campos is empty and the loop does nothing, although the drafts still
    // exist.
    for (std::size_t i = 0; i < filas.size() && i < _campos.size(); ++i) {
        _campos[i]->mostrarTexto(filas[i].sku);
    }
    // A single row has no name label. Going from one draft to two changes the signature, so the
    // labels already exist by the time this runs.
    if (_filas != nullptr && filas.size() >= 2) {
        // The labels are matched to drafts by position. They come back in the order reconstruir()
        // added them to _filas, which is the draft order; restacking them would break the match.
        const auto etiquetas = _filas->findChildren<QLabel*>(QStringLiteral("nombreFilaCodigo"));
        for (int i = 0; i < etiquetas.size() && i < static_cast<int>(filas.size()); ++i) {
            etiquetas[i]->setText(nombreVisibleFila(filas[static_cast<std::size_t>(i)].nombre, i));
        }
    }
}

void ProductoCodigoBarrasSection::reconstruir() {
    // Deleting the container also deletes the fields and buttons inside it, so the three lists
    // hold dangling pointers until they are cleared just below. With the switch off the method
    // stops after that, leaving _filas null.
    delete _filas;
    _filas = nullptr;
    _campos.clear();
    _generar.clear();
    _escanearBotones.clear();
    const auto& estado = _form->estado();
    if (!estado.llevarCodBarras) {
        return;
    }
    _filas = new QWidget;
    auto* v = new QVBoxLayout(_filas);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    const auto& filas = estado.varianteDrafts();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        // The handlers keep this index by value. It stays right for as long as the row lives,
        // because adding, removing or reordering drafts changes the signature and replaces all
        // rows.
        const int indice = static_cast<int>(i);
        if (filas.size() >= 2) {
            auto* nombre = new QLabel(nombreVisibleFila(filas[i].nombre, indice));
            nombre->setObjectName(QStringLiteral("nombreFilaCodigo"));
            nombre->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
            nombre->setStyleSheet(theme::hoja("color: @textoTenue;"));
            v->addWidget(nombre);
        }
        auto* fila = new QHBoxLayout;
        fila->setSpacing(8);
        auto* campo = new CampoFormulario(QStringLiteral("campoCodigoFila%1").arg(i), QString(),
                                          QStringLiteral("Código de barras / SKU"));
        campo->alEditar(
            [this, indice](const QString& t) { _form->setTextoFila(indice, ProductoFormProvider::CampoFila::sku, t); });
        fila->addWidget(campo, 1);
        auto* escanear = botonCircular(QStringLiteral("escanearCodigo%1").arg(i), "qr_code_scanner",
                                       QStringLiteral("Escanear"), theme::Rol::textoMedio);
        connect(escanear, &QPushButton::clicked, this, [this, indice] {
            if (!_escanear) {
                return;
            }
            // The section may be destroyed while the scanner is open, so the guarded pointer is
            // tested before any member is touched again.
            QPointer<ProductoCodigoBarrasSection> yo(this);
            const auto codigo = _escanear(window());
            if (!yo || !codigo) {
                return;
            }
            // A scan made up only of blanks is dropped, so it cannot wipe a code the row already
            // has.
            const QString limpio = codigo->trimmed();
            if (!limpio.isEmpty()) {
                Haptics::light();
                _form->setSku(indice, limpio);
            }
        });
        // Without a scanner function the button is hidden, but it is still stored, so
        // botonEscanear() keeps the same row numbers as the other accessors.
        escanear->setVisible(static_cast<bool>(_escanear));
        fila->addWidget(escanear);
        auto* generar = botonCircular(QStringLiteral("generarCodigo%1").arg(i), "auto_awesome",
                                      QStringLiteral("Generar código"), theme::Rol::primario);
        connect(generar, &QPushButton::clicked, this, [this, indice] {
            Haptics::light();
            _form->generarCodigo(indice);
        });
        fila->addWidget(generar);
        v->addLayout(fila);
        // Each row adds one entry to all three lists, so position i means the same draft in each
        // of them.
        _campos.push_back(campo);
        _escanearBotones.push_back(escanear);
        _generar.push_back(generar);
    }
    _columna->addWidget(_filas);
}

} // namespace korvel::ui
