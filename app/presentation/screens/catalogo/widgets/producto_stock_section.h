#pragma once

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;
class ProductoFormProvider;

// "Control de inventario": the stock-tracking switch and, while it is on, the stock of the single price row or
// one line per row. Pieces take whole numbers; a bulk unit ("kg", "lts") also decimals.
class ProductoStockSection : public QWidget {
    Q_OBJECT
public:
    explicit ProductoStockSection(ProductoFormProvider* form, QWidget* parent = nullptr);

    void actualizar();
    FilaInterruptor* interruptor() const { return _switch; }
    CampoFormulario* campoStock(int fila) const;

private:
    void reconstruir();

    ProductoFormProvider* _form;
    FilaInterruptor* _switch;
    QVBoxLayout* _columna;
    QWidget* _filas = nullptr;
    QString _firma;
    std::vector<CampoFormulario*> _campos;
};

// The caption of price row `indice` where a name is shown: its name, else "Precio base" / "Precio n".
QString nombreVisibleFila(const QString& nombre, int indice);

} // namespace korvel::ui
