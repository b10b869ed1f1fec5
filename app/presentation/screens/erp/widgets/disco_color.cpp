/*
 * Draws the colour discs and icon tiles of the console's forms and keeps one colour and one icon
 * chosen. EleccionColorIcono fills two grids through discosColoresErp() and mosaicosIconosErp(); a
 * click stores the colour or key in it, and marcar() then brings the buttons' checks into line.
 * The buttons are checkable but in no exclusive group, so the stored values decide what is chosen,
 * not the buttons.
 */
#include "app/presentation/screens/erp/widgets/disco_color.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

DiscoColor::DiscoColor(QString texto, QWidget* parent) : QAbstractButton(parent), _texto(std::move(texto)) {
    setCheckable(true);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setToolTip(_texto);
}

void DiscoColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc leaves 3 px free on each side of the 40 px button, so it is 34 px across.
    const QRectF caja = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(core::ErpIconHelper::parseColor(_texto));
    p.drawEllipse(caja);
    if (isChecked()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(theme::color(Rol::textoInverso), 3));
        // A 3 px pen is centred on its path, so the 1.5 px inset keeps the ring within the disc's
        // edge. The check mark gets a box of 34 - 16 = 18 px.
        p.drawEllipse(caja.adjusted(1.5, 1.5, -1.5, -1.5));
        core::MaterialIcon("check").paint(p, caja.adjusted(8, 8, -8, -8), theme::color(Rol::textoInverso));
    }
}

std::vector<DiscoColor*> discosColoresErp(QGridLayout* rejilla, QObject* contexto,
                                          std::function<void(const QString&)> alElegir) {
    std::vector<DiscoColor*> discos;
    for (std::size_t i = 0; i < core::kColoresErp.size(); ++i) {
        auto* disco = new DiscoColor(QString::fromLatin1(core::kColoresErp[i]));
        disco->setObjectName(QStringLiteral("color%1").arg(i));
        // The connection ends with `contexto`, so alElegir is not called once that object is gone.
        QObject::connect(disco, &QAbstractButton::clicked, contexto, [disco, alElegir] { alElegir(disco->texto()); });
        // Row and column come from the index: disc 7 goes to row 1, column 1.
        rejilla->addWidget(disco, static_cast<int>(i / 6), static_cast<int>(i % 6));
        discos.push_back(disco);
    }
    return discos;
}

void marcarColor(const std::vector<DiscoColor*>& discos, const QString& color) {
    for (DiscoColor* disco : discos) {
        // A colour outside the palette leaves every disc unchecked. setChecked() emits no
        // clicked(), so marking can't call back into the choice.
        disco->setChecked(disco->texto().compare(color, Qt::CaseInsensitive) == 0);
    }
}

std::vector<QToolButton*> mosaicosIconosErp(QGridLayout* rejilla, QObject* contexto,
                                            std::span<const char* const> claves, int porFila, int lado,
                                            std::function<void(const QString&)> alElegir, const QString& hoja) {
    const QString estilo = hoja.isEmpty()
                               ? theme::hoja("QToolButton { background: @textoFuerte(150); border-radius: 12px; }"
                                             "QToolButton:checked { background: @primarioClaro; }")
                               : hoja;
    std::vector<QToolButton*> mosaicos;
    for (std::size_t i = 0; i < claves.size(); ++i) {
        const QString clave = QString::fromLatin1(claves[i]);
        auto* mosaico = new QToolButton;
        mosaico->setObjectName(QStringLiteral("icono_") + clave);
        mosaico->setCheckable(true);
        mosaico->setFixedSize(lado, lado);
        const int icono = lado >= 48 ? 24 : 22;
        mosaico->setIconSize(QSize(icono, icono));
        mosaico->setCursor(Qt::PointingHandCursor);
        mosaico->setToolTip(clave);
        mosaico->setIcon(core::ErpIconHelper::getIcon(clave).icon(24, theme::color(Rol::textoInverso)));
        mosaico->setStyleSheet(estilo);
        QObject::connect(mosaico, &QToolButton::clicked, contexto, [clave, alElegir] { alElegir(clave); });
        // `porFila` must be at least 1, since it divides: with 5 a row, tile 7 goes to row 1,
        // column 2.
        rejilla->addWidget(mosaico, static_cast<int>(i) / porFila, static_cast<int>(i) % porFila);
        mosaicos.push_back(mosaico);
    }
    return mosaicos;
}

void marcarIcono(const std::vector<QToolButton*>& mosaicos, const QString& clave) {
    for (QToolButton* mosaico : mosaicos) {
        // The object name doubles as the tile's key, so it has to keep the prefix that
        // mosaicosIconosErp() gives it.
        mosaico->setChecked(mosaico->objectName() == QStringLiteral("icono_") + clave);
    }
}

EleccionColorIcono::EleccionColorIcono(QVBoxLayout* columna, QWidget* dialogo, const Forma& forma, QString color,
                                       QString icono)
    : QObject(dialogo), _color(std::move(color)), _icono(std::move(icono)) {
    columna->addSpacing(forma.espacio);
    columna->addWidget(rotuloConsola(forma.rotuloColor));
    auto* colores = new QGridLayout;
    colores->setSpacing(8);
    _discos = discosColoresErp(colores, this, [this](const QString& c) {
        _color = c;
        // A click on the disc already chosen toggles it off before clicked() arrives; marcar()
        // checks it again.
        marcar();
    });
    columna->addLayout(colores);
    columna->addSpacing(forma.espacio);
    columna->addWidget(rotuloConsola(QStringLiteral("Icono")));
    auto* iconos = new QGridLayout;
    iconos->setSpacing(8);
    _mosaicos = mosaicosIconosErp(iconos, this, forma.claves, forma.porFila, forma.lado, [this](const QString& clave) {
        _icono = clave;
        marcar();
    });
    columna->addLayout(iconos);
    // Shows the initial choice. A value with no disc or tile stays stored until a click replaces
    // it.
    marcar();
}

void EleccionColorIcono::marcar() {
    marcarColor(_discos, _color);
    marcarIcono(_mosaicos, _icono);
}

} // namespace korvel::ui::erp
