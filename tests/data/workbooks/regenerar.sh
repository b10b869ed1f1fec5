#!/usr/bin/env bash
# Rebuilds the sample workbooks from their flat ODS sources with LibreOffice headless. Run by hand after
# changing generar_fuentes.py; the outputs are committed, so neither the build nor CI needs LibreOffice.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
if ! command -v soffice >/dev/null; then
  echo "regenerar: installing LibreOffice Calc (headless)"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui >/dev/null
fi
perfil=$(mktemp -d)
trap 'rm -rf "$perfil"' EXIT
python3 "$aqui/generar_fuentes.py" "$perfil"
for fuente in "$aqui"/*.fods "$perfil"/*.fods; do
  for formato in xls xlsx; do
    soffice --headless --norestore "-env:UserInstallation=file://$perfil" --convert-to "$formato" \
      --outdir "$aqui" "$fuente" >/dev/null
  done
done
ls -l "$aqui"
