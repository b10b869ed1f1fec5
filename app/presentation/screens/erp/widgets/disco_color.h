#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QGridLayout;
class QVBoxLayout;
class QToolButton;

namespace korvel::ui::erp {

// A colour disc of the console's forms, for one stored colour text ("#10B981"); the checked one shows a white ring
// and a check mark.
class DiscoColor : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscoColor(QString texto, QWidget* parent = nullptr);
    const QString& texto() const { return _texto; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _texto;
};

// The console forms' twelve ledger colours as discs, six a row, put in `rejilla` (named "color<i>"); a click hands the
// disc's colour to `alElegir`.
std::vector<DiscoColor*> discosColoresErp(QGridLayout* rejilla, QObject* contexto,
                                          std::function<void(const QString&)> alElegir);
// Checks the disc of `color` (compared without case) and no other.
void marcarColor(const std::vector<DiscoColor*>& discos, const QString& color);

// Icon tiles for `claves` (named "icono_<clave>"), `porFila` a row, `lado` px square, put in `rejilla`; a click hands
// the tile's key to `alElegir`. `hoja`: the tiles' sheet, else the console's usual one.
std::vector<QToolButton*> mosaicosIconosErp(QGridLayout* rejilla, QObject* contexto,
                                            std::span<const char* const> claves, int porFila, int lado,
                                            std::function<void(const QString&)> alElegir, const QString& hoja = {});
// Checks the tile of `clave` and no other.
void marcarIcono(const std::vector<QToolButton*>& mosaicos, const QString& clave);

// A console dialog's choice of colour and icon, added to `columna`: `rotuloColor` over the discs, "Icono" over the
// tiles, each caption `espacio` px under what comes before it. It keeps the colour and the key chosen (`color` and
// `icono` at first) and checks their disc and tile.
class EleccionColorIcono : public QObject {
public:
    struct Forma {
        int espacio = 0;
        QString rotuloColor;
        std::span<const char* const> claves;
        int porFila = 0;
        int lado = 0;
    };
    EleccionColorIcono(QVBoxLayout* columna, QWidget* dialogo, const Forma& forma, QString color, QString icono);

    const QString& color() const { return _color; }
    const QString& icono() const { return _icono; }
    const std::vector<DiscoColor*>& discos() const { return _discos; }
    const std::vector<QToolButton*>& mosaicos() const { return _mosaicos; }

private:
    void marcar();

    QString _color;
    QString _icono;
    std::vector<DiscoColor*> _discos;
    std::vector<QToolButton*> _mosaicos;
};

} // namespace korvel::ui::erp
