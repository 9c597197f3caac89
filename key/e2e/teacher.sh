#!/usr/bin/env bash
# The answer key program run as a teacher runs it.
#   teacher.sh PROGRAM [BUILD_DIR]
# With a build folder, the suite is first installed into a scratch prefix
# ("cmake --install") and the installed program is the one run.
set -uo pipefail

program="$(realpath "$1")"
build="${2:-}"
work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ -n "$build" ]; then
  if cmake --install "$build" --prefix "$work_dir/prefix" >"$work_dir/install.log" 2>&1; then
    program="$work_dir/prefix/lib/relaylab/relaylab-key"
    [ -x "$program" ] || fail "cmake --install put no relaylab-key beside the suite"
  else
    cat "$work_dir/install.log"
    fail "cmake --install failed"
  fi
fi

out="$work_dir/out"
mkdir -p "$out"
cd "$out" || exit 1

# Every work and variant, as PDF; the file opens.
for work in kestrum parvel; do
  for variant in 0 1 2 3 4 5 6 7 8 9; do
    file="$out/$work-$variant.pdf"
    "$program" "$work" --variant "$variant" --out "$file" >"$work_dir/stdout" 2>"$work_dir/stderr"
    rc=$?
    [ "$rc" -eq 0 ] || { fail "$work --variant $variant: exit $rc: $(cat "$work_dir/stderr")"; continue; }
    pdfinfo "$file" >/dev/null 2>&1 || fail "$work --variant $variant: the PDF does not open"
    pdftotext "$file" "$work_dir/text" 2>/dev/null
    grep -q "— Вариант $variant" "$work_dir/text" || fail "$work --variant $variant: no header"
  done
  # All variants, and HTML.
  "$program" "$work" --all --out "$out/$work-all.pdf" >/dev/null 2>&1 || fail "$work --all"
  pages=$(pdfinfo "$out/$work-all.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  [ "${pages:-0}" -gt 10 ] || fail "$work --all: $pages pages"
  "$program" "$work" --variant 0 --format html --out "$out/$work.html" >/dev/null 2>&1 || fail "$work html"
  grep -q '<html lang="ru">' "$out/$work.html" && grep -q '</html>' "$out/$work.html" || fail "$work: the HTML is not whole"
done
grep -q ">5,052<" "$out/kestrum.html" || fail "kestrum variant 0: K1 5,052 kA missing"
grep -q ">28,868<" "$out/parvel.html" || fail "parvel variant 0: K1 28,868 kA missing"

# The method's coefficients with a decimal comma; a default file name.
"$program" kestrum --variant 0 --kn 1,2 --ksz 1,5 --kv 0,85 --dt 0,5 >/dev/null 2>&1 || fail "coefficients"
[ -s "$out/kestrum-key-0.pdf" ] || fail "no default file kestrum-key-0.pdf"

# Help in Russian.
"$program" --help >"$work_dir/help" 2>&1 || fail "--help exit code"
grep -q "Использование" "$work_dir/help" || fail "--help is not in Russian"

# Bad arguments: a Russian message on stderr, exit code 2, no file left.
bad_cases=(
  "tobrel --variant 0|Неизвестная работа"
  "kestrum --variant 10|от 0 до 9"
  "parvel --variant -1|от 0 до 9"
  "kestrum --all --kn abc|не число"
  "kestrum --all --kv 1,2,3|не число"
  "kestrum --variant 0 --kv 1e-300|вне допустимых пределов"
  "kestrum --variant 0 --dt 0|вне допустимых пределов"
  "parvel --variant 0 --dt 0,5|только к работе kestrum"
  "kestrum --variant 0 --format doc|Неизвестный формат"
  "kestrum|Укажите вариант"
  "kestrum --variant 0 --out $work_dir/no/such/folder/key.pdf|папка не существует"
  "kestrum --variant 0 --out /dev/null|не обычный файл"
  "kestrum --variant 0 --out $out|уже есть папка"
)
for case in "${bad_cases[@]}"; do
  args="${case%%|*}"
  expected="${case#*|}"
  before=$(ls -A "$out" | wc -l)
  # shellcheck disable=SC2086
  if [[ "$args" == *"--out"* ]]; then
    "$program" $args >/dev/null 2>"$work_dir/stderr" </dev/null
  else
    "$program" $args --out "$out/bad.pdf" >/dev/null 2>"$work_dir/stderr" </dev/null
  fi
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args': exit $rc instead of 2"
  grep -q -- "$expected" "$work_dir/stderr" || fail "'$args': message '$(cat "$work_dir/stderr")'"
  [ ! -e "$out/bad.pdf" ] || fail "'$args': left a file"
  after=$(ls -A "$out" | wc -l)
  [ "$before" -eq "$after" ] || fail "'$args': left something in the folder"
done

# A folder without write permission: no file, no temporary left behind.
locked="$work_dir/locked"
mkdir -p "$locked"
chmod a-w "$locked"
if [ ! -w "$locked" ]; then
  "$program" parvel --variant 1 --out "$locked/key.pdf" >/dev/null 2>"$work_dir/stderr"
  rc=$?
  [ "$rc" -eq 2 ] || fail "read-only folder: exit $rc"
  [ -z "$(ls -A "$locked")" ] || fail "read-only folder: something was written"
  grep -q "нет прав на запись в папку" "$work_dir/stderr" || fail "read-only folder: '$(cat "$work_dir/stderr")'"
fi
chmod u+w "$locked"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "relaylab-key: every work and variant written; bad arguments refused"
