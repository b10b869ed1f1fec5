#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/presentation/screens/caja/apertura_caja_rules.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QAbstractButton;
class QProgressBar;
class QToolButton;

namespace korvel::ui {

// The recipient tile: avatar, "Cajero en turno:", the name and the role chip. Only administrators and the
// super administrator can tap it (then it ends with a chevron); for everybody else it is static.
class AperturaCajeroSelector : public QFrame {
    Q_OBJECT
public:
    explicit AperturaCajeroSelector(QWidget* parent = nullptr);
    void setDestinatario(const apertura::DestinatarioCaja& destinatario);
    void setInteractivo(bool interactivo);
    bool interactivo() const { return _interactivo; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* _avatar;
    QLabel* _nombre;
    QLabel* _chip;
    QLabel* _chevron;
    bool _interactivo = false;
};

// The recipient sheet's content: one entry per choice; a tap finishes the sheet with the entry's index.
class SelectorDestinatarioSheet : public QWidget {
    Q_OBJECT
public:
    SelectorDestinatarioSheet(const std::vector<apertura::DestinatarioCaja>& opciones,
                              const apertura::DestinatarioCaja& actual,
                              const std::vector<domain::CorteCaja>& cortesActivos, QWidget* parent = nullptr);
};

// The typed float, large, with the four quick amounts.
class AperturaFondoDisplay : public QWidget {
    Q_OBJECT
public:
    explicit AperturaFondoDisplay(QWidget* parent = nullptr);
    void setMonto(const QString& monto);
    QString textoMonto() const;

signals:
    void preset(double monto);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustarMonto();
    QLabel* _monto;
};

// Twelve keys and the open button.
class AperturaTecladoGrid : public QWidget {
    Q_OBJECT
public:
    explicit AperturaTecladoGrid(QWidget* parent = nullptr);
    void setEstado(bool cargando, bool puedeAbrir);
    QPushButton* botonAbrir() const { return _abrir; }
    QAbstractButton* tecla(const QString& texto) const; // "0".."9", "." or "back"

signals:
    void tap(const QString& tecla);
    void abrir();

private:
    std::vector<std::pair<QString, QAbstractButton*>> _teclas;
    QPushButton* _abrir;
    QProgressBar* _spinner;
};

} // namespace korvel::ui
