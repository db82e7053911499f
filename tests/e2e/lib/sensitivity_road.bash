# The data set of the sensitivity tests, written as road.GUX in the test's directory: a
# data file of class 5 on a paved road of roughness 3, as collect defaults and the input
# pages would fill it (V(i) for the inputs that are not 0). Source it after
# tmux_session.bash.
e2e_write_sensitivity_road() {
  local -A v=(
    [3]=1 [4]=3 [5]=2 [6]=2 [7]=50 [8]=100 [9]=0.012 [10]=500 [13]=5
    [27]=8100 [29]=100 [30]=160 [31]=93.4 [32]=0.65 [33]=6.3 [34]=2300 [35]=1 [36]=1.15
    [40]=6 [41]=6.85 [42]=0.15 [43]=2.39 [44]=0.164 [45]=12.78
    [52]=80000 [53]=2000 [54]=0.75 [55]=10 [57]=100000 [58]=40
    [63]=100000 [64]=1 [65]=3 [66]=300 [67]=5 [68]=1 [69]=4 [70]=0.5 [71]=10 [72]=0.05
    [74]=0.483 [75]=1.77 [76]=3.56 [77]=190 [78]=293.44 [79]=0.517 [80]=0.0055 [81]=3.07
    [82]=0.233 [84]=212.8 [85]=1 [86]=0.273 [87]=1.012 [88]=-7276 [89]=63.5 [91]=4323
    [93]=8.64 [94]=2479 [95]=11.5 [96]=-50 [99]=1.39 [100]=2.574
  )
  {
    printf '"Sensitivity road"\r\n'
    local i
    for ((i = 1; i <= 108; i++)); do printf '%s\r\n' "${v[$i]:-0}"; done
  } >"$E2E_CWD/road.GUX"
}
