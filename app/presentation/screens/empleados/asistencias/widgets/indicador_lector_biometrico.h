#pragma once

#include <QAbstractButton>

#include <memory>

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

// The reader's status as a small chip (icon, label unless `soloIcono`, a dot; the longer text in the tooltip).
// A click marks the reader ready again and says so in a snack bar.
class IndicadorLectorBiometrico : public QAbstractButton {
    Q_OBJECT

public:
    explicit IndicadorLectorBiometrico(std::shared_ptr<core::BiometricReaderService> lector, bool soloIcono = false,
                                       QWidget* parent = nullptr);

    QString etiqueta() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void alPulsar();

    std::shared_ptr<core::BiometricReaderService> _lector;
    bool _soloIcono;
};

} // namespace korvel::ui
