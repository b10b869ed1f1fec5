#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

// The concept of a cash movement: a one-line field that, for exits, offers the business's exit concepts as
// the user types (ranked by movimiento::sugerenciasConcepto) in a panel under it, and announces a concept that
// matches none ("Se creará ..."). With suggestions off it is a plain field.
class CampoConceptoSalida : public QWidget {
    Q_OBJECT
public:
    explicit CampoConceptoSalida(QWidget* parent = nullptr);

    QLineEdit* campo() const { return _campo; }
    QToolButton* botonSugerencias() const { return _alternar; }
    QFrame* panel() const { return _panel; }
    bool panelVisible() const;
    // The texts of the rows the panel shows now, heading first.
    QStringList filasPanel() const;

    void setConceptos(const QStringList& conceptos);
    void setSugerenciasActivas(bool activas);
    void setPista(const QString& pista);
    void setAlEnviar(std::function<void()> alEnviar) { _alEnviar = std::move(alEnviar); }
    void seleccionar(const QString& sugerencia);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redibujar();

    QLineEdit* _campo;
    QToolButton* _alternar;
    QFrame* _panel;
    QScrollArea* _desplazable = nullptr;
    QVBoxLayout* _filas;
    QStringList _conceptos;
    bool _activas = false;
    bool _mostrar = false;
    bool _seleccionando = false;
    std::function<void()> _alEnviar;
};

} // namespace korvel::ui
