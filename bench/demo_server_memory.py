#!/usr/bin/env python3
"""Resident memory of the demo's stand-in server under load.

Starts the stand-in server on a free port of 127.0.0.1 (nothing else is contacted), then runs
CLIENTS clients at once for SECONDS seconds, each on one kept-alive connection, each at most
--requests requests. Every client repeats: a leave form filed with a reason of 1000 bytes, a
photo of 64 KiB uploaded under a name of its own, the in-sign-off list read, and a padlock work
report. VmRSS of the server (/proc/PID/status) is sampled every second; the script prints it at
the start, every ten seconds, at the end and at its highest, in MiB, then stops the server.

    bench/demo_server_memory.py [--server PATH] [--clients 200] [--seconds 60] [--requests 4000]

PATH defaults to build/release/tools/demo-server/oa-demo-server (build it first:
cmake --preset release && cmake --build --preset release --target oa-demo-server); pass an older
build to compare.
"""

import argparse
import http.client
import json
import os
import socket
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def lock_uuid():
    with open(os.path.join(ROOT, "tools/demo-server/samples/qiesongdian/lockserver.json")) as f:
        return json.load(f)["uuid"]


LEAVE_KEYS = ["applyUnit", "username", "costCenter", "empno", "ou1", "ou2", "agentMan", "CancelAbsence",
              "TotalRestHours", "type", "fDate", "fTime", "tDate", "tTime", "hours", "PositionGrade",
              "Decision", "frm", "AgentManCompany"]
WORK_KEYS = ["type", "state", "lockId", "systemName", "equipmentName", "equipmentNo", "workOrder", "phoneModel",
             "address", "remarks", "operator"]


def client(number, port, deadline, most, uuid, counts, lock):
    photo = os.urandom(64 * 1024)
    boundary = "benchboundary%d" % number
    done = failed = 0
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)

    def send(method, path, body, headers):
        nonlocal connection, failed
        try:
            connection.request(method, path, body, headers)
            reply = connection.getresponse()
            reply.read()
            if reply.status != 200:
                failed += 1
        except (OSError, http.client.HTTPException):
            failed += 1
            connection.close()
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)

    i = 0
    while time.monotonic() < deadline and done < most:
        i += 1
        leave = {key: "x" for key in LEAVE_KEYS}
        leave.update({"daysDescription": "请" * 333 + "x", "deptflow": "王五,Bob", "token": "demo-token-demo"})
        send("POST", "/NotesAPI/notes2/notescreateQJ", json.dumps(leave, ensure_ascii=False).encode(),
             {"Content-Type": "application/json"})
        body = (f"--{boundary}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"c{number}-{i}.jpg\"\r\n"
                f"Content-Type: image/*\r\n\r\n").encode() + photo + f"\r\n--{boundary}--\r\n".encode()
        send("POST", "/NotesAPI/main/upload", body, {"Content-Type": f"multipart/form-data; boundary={boundary}"})
        send("POST", "/NotesAPI/notes2/checkQJForApplyMan", b"key=1&token=demo-token-demo",
             {"Content-Type": "application/x-www-form-urlencoded"})
        report = {key: "x" for key in WORK_KEYS}
        report["keyNumber"] = f"C{number}-{i}"
        send("POST", "/LockAPI/lock/workReport", json.dumps(report).encode(),
             {"Content-Type": "application/json", "uuid": uuid})
        done += 4
    connection.close()
    with lock:
        counts[0] += done
        counts[1] += failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default=os.path.join(ROOT, "build/release/tools/demo-server/oa-demo-server"))
    parser.add_argument("--clients", type=int, default=200)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--requests", type=int, default=4000, help="at most this many per client")
    args = parser.parse_args()
    args.clients = max(1, min(args.clients, 1000))
    args.seconds = max(1.0, min(args.seconds, 600.0))
    if not os.access(args.server, os.X_OK):
        sys.exit(f"demo_server_memory.py: {args.server} is not built")

    port = free_port()
    server = subprocess.Popen([args.server, "--port", str(port)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        line = server.stdout.readline().decode()
        if "http://127.0.0.1:" not in line:
            sys.exit(f"demo_server_memory.py: the server did not start: {line}")
        # The server prints each padlock report; read them away so that it never blocks.
        threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()
        time.sleep(0.5)
        start = resident_mib(server.pid)
        print(f"clients {args.clients}, {args.seconds:.0f} s, server {args.server}")
        print(f"   0 s  {start:7.1f} MiB")
        counts = [0, 0]
        lock = threading.Lock()
        deadline = time.monotonic() + args.seconds
        uuid = lock_uuid()
        threads = [threading.Thread(target=client, args=(n, port, deadline, args.requests, uuid, counts, lock))
                   for n in range(args.clients)]
        began = time.monotonic()
        for thread in threads:
            thread.start()
        highest = start
        last_print = 0
        while any(thread.is_alive() for thread in threads):
            time.sleep(1)
            if server.poll() is not None:
                print(f"the server ended (status {server.returncode})")
                break
            now = resident_mib(server.pid)
            highest = max(highest, now)
            elapsed = time.monotonic() - began
            if elapsed - last_print >= 10:
                last_print = elapsed
                print(f"{elapsed:4.0f} s  {now:7.1f} MiB")
        for thread in threads:
            thread.join()
        end = resident_mib(server.pid) if server.poll() is None else 0.0
        print(f"end    {end:7.1f} MiB; highest {highest:.1f} MiB; "
              f"{counts[0]} requests, {counts[1]} refused or failed")
    finally:
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()


if __name__ == "__main__":
    main()
