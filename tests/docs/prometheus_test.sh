#!/usr/bin/env bash
# The Prometheus files of docs/prometheus, checked by promtool: "check" the configuration with
# the rule file it names and the site list, "fire" the rule tests (when each alert fires, what
# each query of docs/watching.md gives).
# Usage: prometheus_test.sh SOURCE_DIR check|fire
# Exits 77 (skipped) when promtool is not installed.
set -euo pipefail
folder=$1/docs/prometheus
command -v promtool >/dev/null || { echo "promtool is not installed"; exit 77; }
case $2 in
  check) promtool check config "$folder/prometheus.yml" && promtool check rules "$folder/ledcard-alerts.yml" ;;
  fire) promtool test rules "$folder/ledcard-alerts.test.yml" ;;
  *) echo "unknown mode $2" >&2; exit 2 ;;
esac
