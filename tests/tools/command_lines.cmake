# The level tools' command lines, one row a case: every command and option of level-run and
# levellab run through the executable, with the exit status of each end it can reach (won, lost,
# at the turn limit, refused, a usage error), what it says and which files it leaves.
#   cmake -DLEVEL_RUN=... -DLEVELLAB=... -DSOURCE=<project source folder> -DWORK=... -P command_lines.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(levels ${SOURCE}/tests/fixtures/levels)
set(stored ${SOURCE}/tests/fixtures/levelrun)

# Each row runs in a folder of its own, named after the row, laid out as its set-up says:
#   level       1-1.json (standard: every game won), its solution 1-1-sol.json, a hard link
#               hard.json and a symbolic link soft.json to it
#   puzzle      1-1.json (hidden-clear: a fixed-feed puzzle proven in a few dozen positions), the
#               same links
#   misnamed    "level one.json" (standard) alone
#   fixture:F   the fixture level F.json under its own name (a campaign place: 2-6.json); with
#               ">N", named N.json
#   shipped:F   the campaign's level F.json under its own name
#   definition  the lab's definition file 1.json
#   refused     0-1.json (a boss battle, which a board cannot hold) and 0-2.json (generators)
#   solved      1-1.json (standard), solved with full rules into the trace bare-trace.json
#   blocked     1-1.json (standard) and a file not-a-folder where a trace's folder would be made
#   unreadable:K  1-1.json unreadable as kind K says (the kinds below)
# Every level file a set-up copies is the same after the row.
#
# name | set-up | the command (level-run or levellab, then its words) | exit status | files | what
# it says
# Files: +F must be there after the row, -F must not. What it says: a pattern the output and the
# error output together match; "A !~ B": matches A, never B; "<F:A-B": the output is lines A to B of
# the stored outcomes F. A played level-run row exiting 0 must also end every game won, lost or at
# its turn limit, one "seed" line a seed with --seeds.
set(usage "usage: level-run LEVELFILE")
set(labUsage "usage: levellab gen")
set(rows
    # level-run: the ends of a game.
    "won|level|level-run 1-1.json --seed 1 --player turk --turns 300|0||^outcome: win\nturns: 5\nclicks: 15\n"
    "lost|fixture:cover|level-run cover.json --seed 1 --player turk --turns 300|0||^outcome: loss PLAYCHAIN_EXHAUSTED_COVER\nturns: 5\n"
    "at-the-limit|level|level-run 1-1.json --seed 1 --player random --turns 2|0||^outcome: unfinished \\(turn limit\\)\nturns: 2\n"
    "seeds|fixture:standard|level-run standard.json --seeds 3 --player turk --turns 300|0||<standard-turk.outcomes:1-3"
    "seeds-random|fixture:standard|level-run standard.json --seeds 3 --player random --turns 300|0||<standard-random.outcomes:1-3"
    # A run from a first seed plays the games those seeds play in a run from seed 1.
    "first-seed|fixture:standard|level-run standard.json --seeds 3 --first-seed 41 --player random --turns 300|0||<standard-random.outcomes:41-43"
    "first-seed-zero|fixture:standard|level-run standard.json --seeds 1 --first-seed 0 --player random --turns 300|0||^seed 0 [|] outcome: "
    "pit-wins|fixture:pit/100-1|level-run 100-1.json --seeds 2 --player turk --turns 300 --pit-wins 5|0||<pit-5-turk.outcomes:1-2"
    "heroine|shipped:100-1|level-run 100-1.json --seeds 2 --player turk --turns 300 --pit-wins 3 --heroine 4|0||<pit/100-1-w3-h4-turk.outcomes:1-2"
    # Each click as made, the door of 2-6 (row 3, column 5) opened with its key among them.
    "trace|fixture:2-6|level-run 2-6.json --seed 2 --player turk --turns 300 --trace|0||^(click [0-9]+ [0-9]+\n)+door 3 5\n(click [0-9]+ [0-9]+\n)+outcome: win\nturns: 8\nclicks: 24\n"
    "trace-turns|fixture:shaped|level-run shaped.json --seed 1 --player turk --turns 300 --trace|0||^(click [0-9]+ [0-9]+\n|turn\n)*turn\n(click [0-9]+ [0-9]+\n|turn\n)*outcome: "
    # level-run refusals and usage errors.
    "no-such-file|level|level-run 9-9.json --seed 1 --player random --turns 5|1|-9-9.json|^level-run: 9-9.json: there is no such level file"
    "capture-random|fixture:faults/9-6-capture-without-scale|level-run 9-6-capture-without-scale.json --seeds 5 --player random --turns 300|1||9-6-capture-without-scale.json: the capture token at row 8, column 2 lies on a cell without an opening scale"
    "capture-turk|fixture:faults/9-6-capture-without-scale|level-run 9-6-capture-without-scale.json --seeds 5 --player turk --turns 300|1||9-6-capture-without-scale.json: the capture token at row 8, column 2 lies on a cell without an opening scale"
    "null-goal-random|fixture:faults/null-goal|level-run null-goal.json --seeds 5 --player random --turns 300|1||null-goal.json: line 4, column 11: expected an object, not null \\(at goals\\[0\\]\\)"
    "null-goal-turk|fixture:faults/null-goal|level-run null-goal.json --seeds 5 --player turk --turns 300|1||null-goal.json: line 4, column 11: expected an object, not null \\(at goals\\[0\\]\\)"
    "no-cell-random|fixture:faults/no-cell-6-1|level-run no-cell-6-1.json --seeds 5 --player random --turns 300|1||no-cell-6-1.json: every cell of the board is hidden"
    "no-cell-turk|fixture:faults/no-cell-6-1|level-run no-cell-6-1.json --seeds 5 --player turk --turns 300|1||no-cell-6-1.json: every cell of the board is hidden"
    "first-seed-minus-one|level|level-run 1-1.json --seeds 2 --first-seed -1 --player random --turns 5|2||^${usage} !~ outcome"
    "first-seed-negative|level|level-run 1-1.json --seeds 2 --first-seed -3 --player random --turns 5|2||^${usage} !~ outcome"
    "first-seed-one-seed|level|level-run 1-1.json --seed 41 --first-seed 41 --player random --turns 5|2||^${usage} !~ outcome"
    "first-seed-past-the-last|level|level-run 1-1.json --seeds 2 --first-seed 2147483647 --player random --turns 5|2||^${usage} !~ outcome"
    "first-seed-the-last|level|level-run 1-1.json --seeds 1 --first-seed 2147483647 --player random --turns 2|0||^seed 2147483647 [|] outcome: "
    "first-seed-trace|level|level-run 1-1.json --seeds 2 --first-seed 4 --trace --player random --turns 5|2||^${usage}"
    "seed-negative|level|level-run 1-1.json --seed -1 --player random --turns 5|2||^${usage}"
    "seed-and-seeds|level|level-run 1-1.json --seed -1 --seeds 2 --player random --turns 5|2||^${usage} !~ outcome"
    "seeds-negative|level|level-run 1-1.json --seeds -1 --seed 2 --player random --turns 5|2||^${usage} !~ outcome"
    "seeds-zero|level|level-run 1-1.json --seeds 0 --player random --turns 5|2||^${usage}"
    "seeds-trace|level|level-run 1-1.json --seeds 2 --trace --player random --turns 5|2||^${usage}"
    "no-seed|level|level-run 1-1.json --player random --turns 5|2||^${usage}"
    "no-player|level|level-run 1-1.json --seed 1 --turns 5|2||^${usage}"
    "unknown-player|level|level-run 1-1.json --seed 1 --player nobody --turns 5|2||^${usage}"
    "no-turns|level|level-run 1-1.json --seed 1 --player random|2||^${usage}"
    "turns-zero|level|level-run 1-1.json --seed 1 --player random --turns 0|2||^${usage}"
    "pit-wins-negative|level|level-run 1-1.json --seed 1 --player random --turns 5 --pit-wins -1|2||^${usage}"
    "heroine-below|level|level-run 1-1.json --seed 1 --player random --turns 5 --heroine 0|2||^${usage}"
    "heroine-above|level|level-run 1-1.json --seed 1 --player random --turns 5 --heroine 5|2||^${usage}"
    "no-level|level|level-run --seed 1 --player random --turns 5|2||^${usage}"
    "two-levels|level|level-run 1-1.json hard.json --seed 1 --player random --turns 5|2||^${usage}"
    "unknown-option|level|level-run 1-1.json --seed 1 --player random --turns 5 --fast|2||^${usage}"
    "seed-not-a-number|level|level-run 1-1.json --seed one --player random --turns 5|1||^level-run: option --seed needs a whole number, not 'one'"
    "seed-without-value|level|level-run 1-1.json --player random --turns 5 --seed|1||^level-run: option --seed needs a value"
    # levellab gen and solve on the bare board.
    "gen|definition|levellab gen 1.json 7 3 out|0|+out/1-1.json +out/1-3.json -out/1-4.json|out/1-1.json +[0-9]+ x [0-9]+, "
    "gen-bad-seed|definition|levellab gen 1.json seven 4 other|1|-other|^levellab: a seed is a whole number from 0, not 'seven'"
    "gen-full|definition|levellab gen 1.json 7 3 out --full|2|-out|^${labUsage}"
    "solve|level|levellab solve 1-1.json 5 1|0|+1-1-sol.json|^1-1.json: 5 wins, 0 losses, 0 overplays in 5 runs\nshortest win: [0-9]+ plays, written to 1-1-sol.json"
    "solve-missing|level|levellab solve 9-9.json 5 1|1|-9-9-sol.json|^levellab: 9-9.json: there is no such level file"
    "solve-no-runs|level|levellab solve 1-1.json 0 1|1||^levellab: the number of runs is 0"
    "solve-no-plays|level|levellab solve 1-1.json 2 1 --max-plays 0|1||^levellab: the play limit is 0"
    "solve-negative-seed|level|levellab solve 1-1.json 2 -1|2||^${labUsage}"
    "solve-seed-option|level|levellab solve 1-1.json 2 1 --seed 3|2||^${labUsage}"
    "solve-trace-bare|level|levellab solve 1-1.json 2 1 --trace t.json|2|-t.json|^${labUsage}"
    "solve-bound|level|levellab solve 1-1.json 2 1 --max-positions 5|2||^${labUsage}"
    # levellab solve --full: the trace, by default beside the level, never over it.
    "full-default-trace|level|levellab solve 1-1.json 2 1 --full|0|+1-1-trace.json -1-1-puzzle-trace.json|kept the shortest: seed [0-9]+, [0-9]+ turns, in 1-1-trace.json"
    "trace-elsewhere|level|levellab solve 1-1.json 2 1 --full --trace elsewhere.json|0|+elsewhere.json -1-1-trace.json|kept the shortest: seed [0-9]+, [0-9]+ turns, in elsewhere.json"
    "trace-same-spelling|level|levellab solve 1-1.json 2 1 --full --trace 1-1.json|1||1-1.json: is the level file 1-1.json itself"
    "trace-other-spelling|level|levellab solve ./1-1.json 2 1 --full --trace 1-1.json|1||1-1.json: is the level file ./1-1.json itself"
    "trace-through-folders|level|levellab solve 1-1.json 2 1 --full --trace ../trace-through-folders/1-1.json|1||../trace-through-folders/1-1.json: is the level file 1-1.json itself"
    "trace-hard-link|level|levellab solve 1-1.json 2 1 --full --trace hard.json|1||hard.json: is the level file 1-1.json itself"
    "trace-symbolic-link|level|levellab solve 1-1.json 2 1 --full --trace soft.json|1||soft.json: is the level file 1-1.json itself"
    "trace-unwritable|blocked|levellab solve 1-1.json 10 1 --full --trace not-a-folder/deeper/trace.json|1||\nlevellab: not-a-folder/deeper/trace.json: its folder not-a-folder/deeper: cannot create folder"
    "full-keys-negative|level|levellab solve 1-1.json 2 1 --full --keys -1|1|-1-1-trace.json|^levellab: a player holds no fewer than 0 spare keys"
    "full-runs-option|level|levellab solve 1-1.json 2 1 --full --runs 2|2|-1-1-trace.json|^${labUsage}"
    "keys-bare|level|levellab solve 1-1.json 2 1 --keys 1|2||^${labUsage}"
    # levellab verify, bare and with full rules: which files it reads, how it counts.
    "verify-skips|level|levellab verify . 2|0||skipped as no level file \\(a level is named <number>-<number>.json\\): 1-1-sol.json, hard.json, soft.json\n.*1-1.json +2 +2 "
    "verify-full-skips|level|levellab verify . 2 --full|0||skipped as no level file \\(a level is named <number>-<number>.json\\): 1-1-sol.json, hard.json, soft.json\n./1-1.json: 2 of 2 won"
    "verify-misnamed|misnamed|levellab verify . 2|1||levellab: .: the folder holds no level file \\(a level is named <number>-<number>.json\\)[;] skipped: level one.json"
    "verify-full-misnamed|misnamed|levellab verify . 2 --full|1||levellab: .: the folder holds no level file \\(a level is named <number>-<number>.json\\)[;] skipped: level one.json"
    # A level that cannot be played is reported with its cause, counted as such and not as never
    # won, and the level after it is still played.
    "verify-full-refused|refused|levellab verify . 10 --full|1||0-1.json: not played: [^\n]*boss[^\n]*\n[^\n]*0-2.json: [1-9][0-9]* of 10 won\n1 of 2 levels could not be played here\n?$ !~ never won"
    "verify-never-won|fixture:no-room>0-1|levellab verify . 2|1||0-1.json +0 +2 [^\n]*\n1 of 1 levels were never won"
    "verify-no-seeds|level|levellab verify . 0|1||^levellab: the number of seeds is 0"
    "verify-no-runs|level|levellab verify . 2 --runs 0|1||^levellab: runs and the play limit must be at least 1"
    "verify-full-runs|level|levellab verify . 2 --full --runs 2|2||^${labUsage}"
    "verify-trace|level|levellab verify . 2 --trace t.json|2|-t.json|^${labUsage}"
    # levellab puzzle: its own trace name, a bound on its search.
    "puzzle|puzzle|levellab puzzle 1-1.json|0|+1-1-puzzle-trace.json -1-1-trace.json|1-1.json: solvable, [0-9]+ positions searched[^\n]*\n.*shortest win: [0-9]+ chains, in 1-1-puzzle-trace.json"
    "puzzle-trace|puzzle|levellab puzzle 1-1.json --trace p.json|0|+p.json -1-1-puzzle-trace.json|shortest win: [0-9]+ chains, in p.json"
    "puzzle-trace-hard-link|puzzle|levellab puzzle 1-1.json --trace hard.json|1||hard.json: is the level file 1-1.json itself"
    "puzzle-at-its-bound|puzzle|levellab puzzle 1-1.json --max-positions 5|1|-1-1-puzzle-trace.json|1-1.json: gave up at 5 positions \\(the bound --max-positions gives\\), [0-9]+ chains tried in [0-9.e-]+ s, with lines still to search: whether the level can be won is not known"
    "puzzle-within-its-bound|puzzle|levellab puzzle 1-1.json --max-positions 1000|0|+1-1-puzzle-trace.json|1-1.json: solvable, [0-9]+ positions searched"
    "puzzle-bound-below-one|puzzle|levellab puzzle 1-1.json --max-positions 0|1|-1-1-puzzle-trace.json|the puzzle search meets at least 1 position, not 0"
    "puzzle-random-feed|level|levellab puzzle 1-1.json|1|-1-1-puzzle-trace.json|^levellab: 1-1.json: not a puzzle: its chains are dealt at random"
    "puzzle-full|puzzle|levellab puzzle 1-1.json --full|2|-1-1-puzzle-trace.json|^${labUsage}"
    "puzzle-plays|puzzle|levellab puzzle 1-1.json --max-plays 5|2|-1-1-puzzle-trace.json|^${labUsage}"
    # levellab replay and ledger.
    "replay|solved|levellab replay bare-trace.json|0||win in [0-9]+ turns, as the trace says"
    "replay-stored|level|levellab replay @SOURCE@/tests/fixtures/solutions/2-6-trace.json|0||win in 7 turns, as the trace says"
    "replay-level|level|levellab replay 1-1.json|1||^levellab: 1-1.json: line 2, column [0-9]+: unknown key 'rows'"
    "replay-full|solved|levellab replay bare-trace.json --full|2||^${labUsage}"
    "ledger-keys|level|levellab ledger . ledger.txt --keys 1|2|-ledger.txt|^${labUsage}"
    "ledger-too-few|level|levellab ledger .|2||^${labUsage}"
    "no-command|level|levellab|2||^${labUsage}"
    "unknown-command|level|levellab make 1-1.json|2||^${labUsage}"
    "lab-unknown-option|level|levellab solve 1-1.json 2 1 --fast|2||^${labUsage}")

# The ways a level file can be unreadable, each run by every command that reads one; it exits 1
# naming the file and the cause. An abort (no message, a signal for a status) is an exception that
# failed to unwind; a timeout, a tool that waits on what it was given.
# kind | text | the cause. @PIPE@ stands for a named pipe (no writer ever comes), @DIR@ for a folder.
set(unreadable
    [=[truncated|{
  rows: 7, cols: 7,
  playChainDescription: {type: PLAYCHA|line 3, column 39: expected ',' or '}', found end of text]=]
    [=[not-json|not a level at all|line 1, column 5: unexpected 'a' after the value]=]
    [=[empty||line 1, column 1: expected a value, found end of text]=]
    [=[wrong-type|{rows: "seven", cols: 7}|line 1, column 8: expected a whole number \(at rows\)]=]
    [=[unknown-constant|{rows: 7, cols: 7,
 goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: TURQUOISE, requiredCount: 12}]}|line 2, column 73: 'TURQUOISE' is no constant of tessaria.boards.ScaleKind \(at goals\[0\].scaleKind\)]=]
    [=[pipe|@PIPE@|is a named pipe, not a file]=]
    [=[folder|@DIR@|is a folder, not a file]=])
set(readers "level-run|level-run 1-1.json --seed 1 --player random --turns 5" "solve|levellab solve 1-1.json 2 1"
    "verify|levellab verify . 2" "solve-full|levellab solve 1-1.json 2 1 --full" "verify-full|levellab verify . 2 --full"
    "puzzle|levellab puzzle 1-1.json")
foreach(entry IN LISTS unreadable)
  string(REGEX MATCH "^[^|]*" kind "${entry}")
  string(FIND "${entry}" "|" last REVERSE)
  math(EXPR last "${last} + 1")
  string(SUBSTRING "${entry}" ${last} -1 cause)
  set(unreadable_${kind} "${entry}")
  foreach(reader IN LISTS readers)
    string(REGEX MATCH "^([^|]*)[|](.*)$" _ "${reader}")
    list(APPEND rows "unreadable-${kind}-${CMAKE_MATCH_1}|unreadable:${kind}|${CMAKE_MATCH_2}|1|-1-1-trace.json -1-1-sol.json|1-1.json: (not played: )?${cause}")
  endforeach()
endforeach()

# The games of the levels that once stopped a board, with either player (at the first deal; after
# a fixed feed was used up on a goal level, in a battle too; covered or clean from the start; a
# cover or clear battle once its column had fallen; a special click mode whose opening board offers
# no click): every game ends won, lost or at its turn limit.
foreach(file generated-3-2-no-click fixed-feed-1-3 fixed-feed-4-5 covered-from-the-start-6-1 clean-from-the-start-6-6
             clear-battle-12-9 cover-battle-6-5 swap-at-the-start-7-7 chain-click-at-the-start-7-7
             9-1.bandit-blade-at-the-start)
  foreach(player random turk)
    list(APPEND rows "ends-${file}-${player}|fixture:faults/${file}|level-run ${file}.json --seeds 20 --player ${player} --turns 300|0||^seed 1 [|] .*\nseed 20 [|] ")
  endforeach()
endforeach()

# Lays out a row's folder; sets `copies` to the "copy|source" pairs that must stay the same.
function(set_up folder setup)
  file(MAKE_DIRECTORY ${folder})
  set(copies "")
  if(setup STREQUAL "level" OR setup STREQUAL "puzzle" OR setup STREQUAL "solved" OR setup STREQUAL "blocked")
    set(given ${levels}/standard.json)
    if(setup STREQUAL "puzzle")
      set(given ${levels}/hidden-clear.json)
    endif()
    file(COPY_FILE ${given} ${folder}/1-1.json)
    list(APPEND copies "${folder}/1-1.json|${given}")
    if(setup STREQUAL "solved")
      execute_process(COMMAND ${LEVELLAB} solve 1-1.json 10 1 --full --trace bare-trace.json WORKING_DIRECTORY ${folder}
                      TIMEOUT 120 COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    elseif(setup STREQUAL "blocked")
      file(WRITE ${folder}/not-a-folder "")
    else()
      file(WRITE ${folder}/1-1-sol.json "{}")
      file(CREATE_LINK ${folder}/1-1.json ${folder}/hard.json)
      file(CREATE_LINK 1-1.json ${folder}/soft.json SYMBOLIC)
    endif()
  elseif(setup STREQUAL "misnamed")
    file(COPY_FILE ${levels}/standard.json "${folder}/level one.json")
    list(APPEND copies "${folder}/level one.json|${levels}/standard.json")
  elseif(setup MATCHES "^(fixture|shipped):([^>]*)(>(.*))?$")
    set(given ${levels}/${CMAKE_MATCH_2}.json)
    if(CMAKE_MATCH_1 STREQUAL "shipped")
      set(given ${SOURCE}/resources/levels/${CMAKE_MATCH_2}.json)
    endif()
    get_filename_component(name ${given} NAME)
    if(CMAKE_MATCH_4)
      set(name ${CMAKE_MATCH_4}.json)
    endif()
    file(COPY_FILE ${given} ${folder}/${name})
    list(APPEND copies "${folder}/${name}|${given}")
  elseif(setup STREQUAL "definition")
    file(COPY_FILE ${SOURCE}/tests/tools/levellab/1.json ${folder}/1.json)
  elseif(setup STREQUAL "refused")
    file(COPY_FILE ${levels}/boss.json ${folder}/0-1.json)
    file(COPY_FILE ${levels}/generators.json ${folder}/0-2.json)
    list(APPEND copies "${folder}/0-1.json|${levels}/boss.json" "${folder}/0-2.json|${levels}/generators.json")
  elseif(setup MATCHES "^unreadable:(.*)$")
    set(entry "${unreadable_${CMAKE_MATCH_1}}")
    string(FIND "${entry}" "|" start)
    math(EXPR start "${start} + 1")
    string(FIND "${entry}" "|" last REVERSE)
    math(EXPR length "${last} - ${start}")
    string(SUBSTRING "${entry}" ${start} ${length} text)
    if(text STREQUAL "@PIPE@")
      execute_process(COMMAND mkfifo ${folder}/1-1.json COMMAND_ERROR_IS_FATAL ANY)
    elseif(text STREQUAL "@DIR@")
      file(MAKE_DIRECTORY ${folder}/1-1.json)
    else()
      file(WRITE ${folder}/1-1.json "${text}")
    endif()
  else()
    message(FATAL_ERROR "no set-up '${setup}'")
  endif()
  set(copies "${copies}" PARENT_SCOPE)
endfunction()

# What a played level-run row must show beyond its pattern: every game ended won, lost or at its
# turn limit, and one line a seed for a run of seeds. Sets `wrong` to what it did not show.
function(check_ends words said)
  set(wrong "")
  string(REGEX MATCHALL "outcome: [^|\n]*" ends "${said}")
  if(NOT ends)
    set(wrong "no game's outcome" PARENT_SCOPE)
    return()
  endif()
  foreach(end IN LISTS ends)
    if(NOT end MATCHES "^outcome: (win|loss [A-Z_]+|unfinished \\(turn limit\\)) *$")
      set(wrong "a game ended neither won, lost nor at its turn limit: '${end}'" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  list(FIND words --seeds at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET words ${at} count)
    string(REGEX MATCHALL "(^|\n)seed [0-9]+ [|]" lines "${said}")
    list(LENGTH lines played)
    list(LENGTH ends ended)
    if(NOT played EQUAL count OR NOT ended EQUAL count)
      set(wrong "${played} seed lines and ${ended} outcomes for ${count} seeds" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(failures "")
foreach(row IN LISTS rows)
  # Split by matching: a list would keep the brackets of a pattern's classes together, and the
  # pattern may span lines and hold a '|'.
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|]([^|]*)[|]([^|]*)[|]" head "${row}")
  set(name ${CMAKE_MATCH_1})
  set(setup ${CMAKE_MATCH_2})
  set(command ${CMAKE_MATCH_3})
  set(expected ${CMAKE_MATCH_4})
  set(files ${CMAKE_MATCH_5})
  string(LENGTH "${head}" length)
  string(SUBSTRING "${row}" ${length} -1 says)
  set(folder ${WORK}/${name})
  set_up(${folder} ${setup})
  string(REPLACE "@SOURCE@" "${SOURCE}" command "${command}")
  separate_arguments(words UNIX_COMMAND "${command}")
  list(POP_FRONT words tool)
  if(tool STREQUAL "level-run")
    set(run ${LEVEL_RUN})
  else()
    set(run ${LEVELLAB})
  endif()
  # A run that hangs fails here rather than stopping the whole test.
  execute_process(COMMAND ${run} ${words} WORKING_DIRECTORY ${folder} TIMEOUT 120
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  set(problem "")
  if(NOT status STREQUAL expected)
    set(problem "exit status '${status}', not ${expected}")
  elseif(says MATCHES "^<([^:]*):([0-9]+)-([0-9]+)$")
    file(STRINGS ${stored}/${CMAKE_MATCH_1} lines)
    math(EXPR first "${CMAKE_MATCH_2} - 1")
    math(EXPR count "${CMAKE_MATCH_3} - ${CMAKE_MATCH_2} + 1")
    list(SUBLIST lines ${first} ${count} lines)
    list(JOIN lines "\n" lines)
    if(NOT out STREQUAL "${lines}\n")
      set(problem "the output is not lines ${CMAKE_MATCH_2} to ${CMAKE_MATCH_3} of ${CMAKE_MATCH_1}:\n${lines}")
    endif()
  else()
    set(never "")
    string(FIND "${says}" " !~ " at)
    if(at GREATER -1)
      math(EXPR after "${at} + 4")
      string(SUBSTRING "${says}" ${after} -1 never)
      string(SUBSTRING "${says}" 0 ${at} says)
    endif()
    if(NOT said MATCHES "${says}")
      set(problem "the output does not say '${says}'")
    elseif(NOT never STREQUAL "" AND said MATCHES "${never}")
      set(problem "the output says '${never}'")
    endif()
  endif()
  if(problem STREQUAL "" AND tool STREQUAL "level-run" AND status STREQUAL "0")
    check_ends("${words}" "${out}")
    set(problem "${wrong}")
  endif()
  if(problem STREQUAL "")
    separate_arguments(files UNIX_COMMAND "${files}")
    foreach(file IN LISTS files)
      string(SUBSTRING "${file}" 1 -1 path)
      if(file MATCHES "^[+]" AND NOT EXISTS ${folder}/${path})
        set(problem "it wrote no ${path}")
      elseif(file MATCHES "^-" AND EXISTS ${folder}/${path})
        set(problem "it wrote ${path}")
      endif()
    endforeach()
  endif()
  foreach(copy IN LISTS copies)
    string(REPLACE "|" ";" copy "${copy}")
    list(GET copy 0 now)
    list(GET copy 1 was)
    file(READ ${now} now)
    file(READ ${was} was)
    if(problem STREQUAL "" AND NOT now STREQUAL was)
      set(problem "it changed a level file")
    endif()
  endforeach()
  if(NOT problem STREQUAL "")
    string(STRIP "${said}" said)
    string(APPEND failures "${name} (${command}): ${problem}; it said:\n  ${said}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the level tools' command lines:\n${failures}")
endif()
list(LENGTH rows count)
message("${count} command lines as expected")
