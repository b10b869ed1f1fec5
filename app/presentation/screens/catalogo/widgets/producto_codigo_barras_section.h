#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;
class ProductoFormProvider;

// "Código de barras": the barcode switch and, while it is on, one code per price row, typed, scanned or
// generated.
class ProductoCodigoBarrasSection : public QWidget {
    Q_OBJECT
public:
    // `escanear` opens the scanner and gives its code (none when cancelled).
    using Escanear = std::function<std::optional<QString>(QWidget* contexto)>;

    ProductoCodigoBarrasSection(ProductoFormProvider* form, Escanear escanear, QWidget* parent = nullptr);

    void actualizar();
    FilaInterruptor* interruptor() const { return _switch; }
    CampoFormulario* campoCodigo(int fila) const;
    QPushButton* botonGenerar(int fila) const;
    QPushButton* botonEscanear(int fila) const;

private:
    void reconstruir();

    ProductoFormProvider* _form;
    Escanear _escanear;
    FilaInterruptor* _switch;
    QVBoxLayout* _columna;
    QWidget* _filas = nullptr;
    QString _firma;
    std::vector<CampoFormulario*> _campos;
    std::vector<QPushButton*> _generar;
    std::vector<QPushButton*> _escanearBotones;
};

} // namespace korvel::ui
