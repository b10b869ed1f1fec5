#pragma once

#include "app/domain/entities/negocio/terminal_negocio.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace korvel::data {
class TerminalesRepository;
}

namespace korvel::ui {

// "Terminales Vinculadas": the devices linked to the business by code, newest first, with rename, revoke and
// restore. It never signs anybody out; a revoked device signs itself out at its next session check.
class TerminalesVinculadasScreen : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<data::TerminalesRepository> repositorio;
        // The profile's active business, else its own, else the session's.
        std::function<std::optional<QString>()> idNegocio;
        // This device's own terminal id, when it is a linked terminal.
        std::function<std::optional<QString>()> idTerminalPropia;
    };

    explicit TerminalesVinculadasScreen(Servicios servicios, QWidget* parent = nullptr);

    // Loads the list again (also run once after the first frame).
    void cargar();

    bool cargando() const { return _cargando; }
    const std::optional<QString>& error() const { return _error; }
    const std::vector<domain::TerminalNegocio>& terminales() const { return _terminales; }
    QToolButton* botonActualizar() const { return _actualizar; }
    // Two cards per row from this width.
    static constexpr int kAnchoDosColumnas = 750;

    static QString etiquetaTipo(const QString& tipo);
    // "Sin registro reciente", or dd/MM/yyyy HH:mm in local time.
    static QString formatoFecha(const std::optional<QDateTime>& fecha);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pintar();
    QWidget* tarjeta(const domain::TerminalNegocio& t, QWidget* padre);
    void alternarRevocada(const domain::TerminalNegocio& t);
    void renombrar(const domain::TerminalNegocio& t);
    bool esEsteEquipo(const domain::TerminalNegocio& t) const;

    Servicios _s;
    bool _cargando = true;
    std::optional<QString> _error;
    std::vector<domain::TerminalNegocio> _terminales;
    int _columnas = 0;
    QToolButton* _actualizar = nullptr;
    QVBoxLayout* _cuerpo = nullptr;
    QWidget* _contenido = nullptr;
};

// Asks for a terminal's new name; accepted only with a non-blank one, which `nombre()` gives trimmed.
class RenombrarTerminalDialog : public QDialog {
    Q_OBJECT
public:
    RenombrarTerminalDialog(const domain::TerminalNegocio& terminal, QWidget* parent = nullptr);
    QString nombre() const;
    QLineEdit* campo() const { return _campo; }

private:
    QLineEdit* _campo = nullptr;
};

} // namespace korvel::ui
