#!/bin/bash
# Another program drives the app through its standard input, and then through a FIFO, one
# step at a time: it reads each dump (named on the app's standard output once written)
# before it sends the next step.
set -euo pipefail
app=$1 resources=$2 out=$3
rm -rf "$out" && mkdir -p "$out/documents"

drive() { # the steps go to fd $steps, the app's answers come from fd $answers
    echo "wait 100" >&"$steps"
    echo "dump $out/$1_first.json" >&"$steps"
    read -r -t 120 line <&"$answers"
    [ "$line" = "dumped $out/$1_first.json" ] || { echo "$1: got \"$line\"" >&2; exit 1; }
    # Read before the next step is even written: the volume is still as at start.
    grep -q '"volume": 1' "$out/$1_first.json" || { echo "$1: first dump" >&2; exit 1; }
    echo "key voldown" >&"$steps"
    echo "dump $out/$1_second.json" >&"$steps"
    read -r -t 120 line <&"$answers"
    [ "$line" = "dumped $out/$1_second.json" ] || { echo "$1: got \"$line\"" >&2; exit 1; }
    grep -Eq '"volume": 0\.(9|89)' "$out/$1_second.json" || { echo "$1: second dump" >&2; exit 1; }
    eval "exec $steps>&-" # the end of the steps ends the run
}

coproc app_run { "$app" --headless --resources "$resources" --documents "$out/documents" \
                        --script -; }
steps=${app_run[1]} answers=${app_run[0]}
pid=$app_run_PID
drive stdin
wait "$pid"

mkfifo "$out/steps" "$out/answers"
"$app" --headless --resources "$resources" --documents "$out/documents" \
       --script "$out/steps" > "$out/answers" &
pid=$!
# Each end of a FIFO waits for the other: the app's answers first, then its steps.
exec 6<"$out/answers"
exec 5>"$out/steps"
steps=5 answers=6
drive fifo
wait "$pid"
