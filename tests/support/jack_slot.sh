# Sourced by the scripts that start their own jackd. JACK keeps one registry of servers per
# shared-memory folder with room for eight, so servers started by parallel tests share a few
# slots (the lock files JackTestServer takes too) and wait for a free one.
#
# zv_take_jack_slot: holds a slot on file descriptor 8 until the script and its children end.
zv_take_jack_slot() {
    local waited slot
    for waited in $(seq 1 6000); do
        for slot in 0 1 2 3 4 5; do
            exec 8>>"/dev/shm/zvtest-jack-slot-$slot" || return 0
            flock -n 8 && return 0
            exec 8>&-
        done
        sleep 0.05
    done
    echo "no JACK server slot came free within 300 s" >&2
    return 1
}
