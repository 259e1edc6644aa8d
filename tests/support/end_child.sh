# Sourced by the test scripts: end_child PID ends a child process and reaps it. SIGTERM first;
# a child that is still there after two seconds gets SIGKILL. An X server sent SIGTERM while it
# is still setting up can lose the signal and would otherwise be waited for until the test's
# time runs out.
end_child() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    for _ in $(seq 1 40); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}
