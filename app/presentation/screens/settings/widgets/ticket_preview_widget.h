#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace korvel::ui {

// A simulated customer receipt on paper that follows the ticket design switches: a fixed sample sale drawn
// in a monospace face, the same for 58 mm and 80 mm printers. Painted, not built from child widgets, so a
// switch redraws it at once.
class TicketPreviewWidget : public QWidget {
    Q_OBJECT
public:
    struct Datos {
        domain::PrinterSettings settings;
        QString nombreNegocio;
        std::optional<QString> telefono;
        QString atendio;
    };

    // One row of the receipt: a centred line, or a row of quantity, description and amount.
    struct Fila {
        enum class Tipo {
            centrada,
            izquierda,
            detalle,
            logo,
            qr,
            espacio
        };
        Tipo tipo = Tipo::izquierda;
        QString texto;
        QString cantidad;
        QString monto;
        bool negrita = false;
        int puntos = 12;
        bool tenue = false;
        int alto = 0; // espacio, logo and qr
    };

    explicit TicketPreviewWidget(QWidget* parent = nullptr);

    void setDatos(const Datos& datos);
    const Datos& datos() const { return _datos; }
    // The receipt's rows for these values (pure).
    static std::vector<Fila> filas(const Datos& datos);
    // The texts of the rows now shown, top to bottom (a row's parts joined by a blank).
    QStringList textos() const;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int altoContenido() const;
    void cargarLogo();

    Datos _datos;
    std::vector<Fila> _filas;
    QString _rutaLogo;
    QImage _logoGris;
};

} // namespace korvel::ui
