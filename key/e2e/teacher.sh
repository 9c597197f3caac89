#!/usr/bin/env bash
# The answer key program run as a teacher runs it.
#   teacher.sh PROGRAM [BUILD_DIR]
# With a build folder, the suite is first installed into a scratch prefix
# ("cmake --install") and the installed program is the one run. A class's
# settings files saved by the real trainer are graded by class.py.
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

# Every work and variant, as PDF; the file opens. Each run is a program of
# its own that takes a second or more to set its PDF: they run side by side,
# as many at once as there are cores, and are checked in order afterwards.
runs="$work_dir/runs"
mkdir -p "$runs"
jobs_at_once=$(nproc 2>/dev/null || echo 2)
run_in_background() { # NAME ARGS...: the program's output and exit code into $runs/NAME.*
  local name="$1"
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do
    wait -n
  done
  { "$program" "$@" >"$runs/$name.stdout" 2>"$runs/$name.stderr"; echo $? >"$runs/$name.rc"; } &
}
for work in kestrum parvel; do
  for variant in 0 1 2 3 4 5 6 7 8 9; do
    run_in_background "$work-$variant" "$work" --variant "$variant" --out "$out/$work-$variant.pdf"
  done
  run_in_background "$work-all" "$work" --all --out "$out/$work-all.pdf"
  run_in_background "$work-html" "$work" --variant 0 --format html --out "$out/$work.html"
done
wait
for work in kestrum parvel; do
  for variant in 0 1 2 3 4 5 6 7 8 9; do
    file="$out/$work-$variant.pdf"
    rc=$(cat "$runs/$work-$variant.rc")
    [ "$rc" -eq 0 ] || { fail "$work --variant $variant: exit $rc: $(cat "$runs/$work-$variant.stderr")"; continue; }
    pdfinfo "$file" >/dev/null 2>&1 || fail "$work --variant $variant: the PDF does not open"
    pdftotext "$file" "$work_dir/text" 2>/dev/null
    grep -q "— Вариант $variant" "$work_dir/text" || fail "$work --variant $variant: no header"
  done
  # All variants, and HTML.
  [ "$(cat "$runs/$work-all.rc")" -eq 0 ] || fail "$work --all"
  pages=$(pdfinfo "$out/$work-all.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  [ "${pages:-0}" -gt 10 ] || fail "$work --all: $pages pages"
  [ "$(cat "$runs/$work-html.rc")" -eq 0 ] || fail "$work html"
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

# A class: variants drawn, cards and keys printed, a folder of settings
# files graded.
class_dir="$work_dir/class"
mkdir -p "$class_dir"
cd "$class_dir" || exit 1
"$program" kestrum variants --count 6 --seed 2027 --out class.csv >"$work_dir/stdout" 2>"$work_dir/stderr" ||
  fail "variants: $(cat "$work_dir/stderr")"
grep -q "вытянуто" "$work_dir/stdout" || fail "variants: no count of draws: $(cat "$work_dir/stdout")"
[ "$(head -c 3 class.csv | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "class file: no byte-order mark"
[ "$(grep -c $'\r$' class.csv)" -eq 7 ] || fail "class file: not 1 + 6 lines with CR LF"
head -n 1 class.csv | grep -q "Студент;Номинальное напряжение, кВ;" || fail "class file: header $(head -1 class.csv)"
"$program" kestrum variants --count 6 --seed 2027 --out again.csv >/dev/null 2>&1
cmp -s class.csv again.csv || fail "variants: the same seed gave other variants"

# The teacher names the first student in a spreadsheet.
sed -i '2s/^01;/Иванов;/' class.csv
"$program" kestrum cards --class class.csv --out cards.pdf >/dev/null 2>"$work_dir/stderr" ||
  fail "cards: $(cat "$work_dir/stderr")"
[ "$(pdfinfo cards.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')" = "2" ] || fail "cards: not two sheets for six cards"
pdftotext cards.pdf "$work_dir/text" 2>/dev/null
for expected in "Студент: Иванов" "Студент: 06" "Ток 1-ой нагрузки, кА" "Максимальная токовая направленная"; do
  grep -q "$expected" "$work_dir/text" || fail "cards: no '$expected'"
done
"$program" kestrum --class class.csv --out class-key.pdf >/dev/null 2>"$work_dir/stderr" ||
  fail "class key: $(cat "$work_dir/stderr")"
pdftotext class-key.pdf "$work_dir/text" 2>/dev/null
grep -q "Студент: Иванов" "$work_dir/text" && grep -q "Студент: 06" "$work_dir/text" || fail "class key: no section per student"
"$program" kestrum --data "Unom=10,5;Xs=1,2;L1=25;L2=21;L3=17;I1=0,04;T1=1,5;I2=0,036;T2=0,5" --format html \
  --out data.html >/dev/null 2>&1 || fail "--data"
grep -q ">5,052<" data.html || fail "--data of variant 0: K1 5,052 kA missing"
"$program" parvel --data "Edit1=110;Edit2=2,2;Edit3=55;Edit4=0,087" --format html --out pdata.html >/dev/null 2>&1 ||
  fail "parvel --data"
grep -q ">28,868<" pdata.html || fail "parvel --data of variant 0: K1 28,868 kA missing"

# A spoilt edit is named, nothing written.
sed '4s/;0,0[0-9]*;/;0,0x;/' class.csv >spoilt.csv
"$program" kestrum --class spoilt.csv --out spoilt.pdf >/dev/null 2>"$work_dir/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "spoilt class file: exit $rc"
grep -q "строка 4" "$work_dir/stderr" && grep -q "не число" "$work_dir/stderr" || fail "spoilt class file: $(cat "$work_dir/stderr")"
[ ! -e spoilt.pdf ] || fail "spoilt class file: a key was written"

# The differential work's class: variants drawn, the settings columns left
# empty for the students, cards and keys printed.
"$program" parvel variants --count 5 --seed 2027 --out pvariants.csv >"$work_dir/stdout" 2>"$work_dir/stderr" ||
  fail "parvel variants: $(cat "$work_dir/stderr")"
grep -q "вытянуто" "$work_dir/stdout" || fail "parvel variants: no count of draws: $(cat "$work_dir/stdout")"
"$program" parvel variants --count 5 --seed 2027 --out pagain.csv >/dev/null 2>&1
cmp -s pvariants.csv pagain.csv || fail "parvel variants: the same seed gave other variants"
[ "$(grep -c $'\r$' pvariants.csv)" -eq 6 ] || fail "parvel class file: not 1 + 5 lines"
head -n 1 pvariants.csv | grep -q "Студент;Номинальное напряжение , кВ;.*;Ток срабатывания  1К;" ||
  fail "parvel class file: header $(head -1 pvariants.csv)"
"$program" parvel cards --class pvariants.csv --out pvcards.pdf >/dev/null 2>&1 || fail "parvel cards of drawn variants"
"$program" parvel --class pvariants.csv --out pvkey.pdf >/dev/null 2>"$work_dir/stderr" ||
  fail "parvel class key: $(cat "$work_dir/stderr")"
pdftotext pvkey.pdf "$work_dir/text" 2>/dev/null
grep -q "Студент: 05" "$work_dir/text" || fail "parvel class key: no section for student 05"

# The differential work's settings from the class file's columns.
printf '\xEF\xBB\xBFСтудент;Номинальное напряжение , кВ;Сопротивление системы, Ом;Длина линии, км;Ток нагрузки, кА;Ток срабатывания  1К;Ток срабатывания  2К;Первый комплект;Второй комплект\r\nПетров;110;2,2;55;0,087;0,3;0,3;да;да\r\nСидоров;110;2,2;55;0,087;;0,3;да;нет\r\n' >pclass.csv
"$program" parvel grade --class pclass.csv --out pgrades.csv >/dev/null 2>"$work_dir/stderr" ||
  fail "parvel grade: $(cat "$work_dir/stderr")"
grep -q "^Петров;0,3;0,3;" pgrades.csv && grep -q "^Сидоров;.*не заполнено" pgrades.csv || fail "parvel grades: $(cat pgrades.csv)"
"$program" parvel cards --class pclass.csv --out pcards.pdf >/dev/null 2>&1 || fail "parvel cards"

for args in "kestrum variants --count 0" "kestrum variants --count 201" "parvel variants --count 0" \
  "kestrum grade --out g.csv" "kestrum cards"; do
  # shellcheck disable=SC2086
  "$program" $args >/dev/null 2>"$work_dir/stderr"
  rc=$?
  [ "$rc" -eq 2 ] && grep -q "relaylab-key: " "$work_dir/stderr" || fail "'$args': exit $rc, $(cat "$work_dir/stderr")"
done
cd "$out" || exit 1

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "relaylab-key: every work and variant written; a class made, carded, keyed and graded; bad arguments refused"
