#!/usr/bin/env bash
# Runs the many-sites playbook of docs/ansible with a local connection: two sites, both this
# machine, each with its own list of cardsim cards on loopback addresses (one card silent), and
# checks the JSON lines it gathered. Ansible gets a home, temporary and configuration folder of
# its own, and needs no network.
# Usage: ansible_sites_test.sh SOURCE_DIR LEDCARD CARDSIM
# Exits 77 (skipped) when ansible-playbook is not installed.
set -euo pipefail
source_dir=$1
ledcard=$2
cardsim=$3
command -v ansible-playbook >/dev/null || { echo "ansible-playbook is not installed"; exit 77; }

# shellcheck source=../support/script_support.sh
source "$(dirname "$0")/../support/script_support.sh"

start_cardsim "$cardsim" --card 127.48.1.2 --card 127.48.1.3 --card 127.48.2.2 --card 127.48.2.3 \
  --fault 127.48.2.3:silent --version 4.1B

cat >"$work/inventory.yml" <<INVENTORY
sites:
  vars:
    ansible_connection: local
    ansible_python_interpreter: $(command -v python3)
    ledcard_bin: $ledcard
  hosts:
    north:
      ledcard_cards: [127.48.1.2, 127.48.1.3]
    south:
      ledcard_cards: [127.48.2.2, 127.48.2.3]
INVENTORY

# No configuration of the machine or the user applies: an empty one of the test's own.
printf '[defaults]\n' >"$work/ansible.cfg"
export ANSIBLE_CONFIG=$work/ansible.cfg HOME=$work/home ANSIBLE_HOME=$work/home/.ansible
export ANSIBLE_LOCAL_TEMP=$work/ansible-tmp ANSIBLE_REMOTE_TEMP=$work/ansible-tmp TMPDIR=$work
export ANSIBLE_NOCOLOR=1
mkdir -p "$HOME"
gathered=$work/cards.jsonl
ansible-playbook -i "$work/inventory.yml" "$source_dir/docs/ansible/sites.yml" \
  -e "gathered_file=$gathered" >"$work/playbook.log" 2>&1 ||
  { cat "$work/playbook.log" >&2; fail "the playbook failed"; }

# Every card once, with its site, as ledcard reported it; each line's time (ISO 8601 with its
# offset from UTC) differs from run to run, so it is checked and then left out.
expected='{"answered": false, "card": "127.48.2.3", "command": "version", "link": "TCP", "reason": "no-reply", "site": "south", "version": null}
{"answered": true, "card": "127.48.1.2", "command": "version", "link": "TCP", "reason": null, "site": "north", "version": "4.1B"}
{"answered": true, "card": "127.48.1.3", "command": "version", "link": "TCP", "reason": null, "site": "north", "version": "4.1B"}
{"answered": true, "card": "127.48.2.2", "command": "version", "link": "TCP", "reason": null, "site": "south", "version": "4.1B"}'
actual=$(python3 -c '
import datetime, json, sys
def without_time(line):
    card = json.loads(line)
    if datetime.datetime.fromisoformat(card.pop("time")).tzinfo is None:
        raise ValueError("a time without its offset: " + line)
    return json.dumps(card, sort_keys=True)
lines = open(sys.argv[1]).read().splitlines()
print("\n".join(sorted(without_time(line) for line in lines)))
' "$gathered") || fail "the gathered file is not one JSON object a line: $(cat "$gathered")"
[ "$actual" = "$expected" ] || fail "gathered:
$actual
expected:
$expected"
echo "playbook ok: $(wc -l <"$gathered") cards gathered from 2 sites"
