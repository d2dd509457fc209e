#!/usr/bin/env python3
"""Resident memory and responsiveness of the demo's stand-in server under load and abuse.

Starts the stand-in server on a free port of 127.0.0.1 (nothing else is contacted), runs one
case, prints what it measured, then stops the server. VmRSS of the server (/proc/PID/status) is
sampled every second (every 0.1 s in the abuse cases) and printed in MiB.

--case load (the default): CLIENTS clients at once for SECONDS seconds, each on one kept-alive
connection, each at most --requests requests. Every client repeats: a leave form filed with a
reason of 1000 bytes, a photo of 64 KiB uploaded under a name of its own, the in-sign-off list
read, and a padlock work report. Prints VmRSS at the start, every ten seconds, at the end and
at its highest.

--case slow: the server runs with at most --server-fds descriptors (1024); CLIENTS (1100)
connections are opened and send nothing for SECONDS seconds (they reconnect when closed), while
one client asks for the meeting list every 0.2 s. Prints how many of its requests were
answered, its slowest answer, how often the server closed a silent connection, and the server's
CPU time.

--case chunked: CLIENTS (100) connections each send a 32 MiB body in 1 MiB chunks at once.
Prints how each ended (refused with 413, or cut), the highest VmRSS and the time taken.

--case form: one form body of 830,004 keys (8.3 MB) is sent to a form route while another
client asks for the meeting list every 0.05 s. Prints how long the large request took and the
other client's slowest answer meanwhile.

--case folded: one connection sends a head whose length only a lax reader sees (a folded
` Content-Length:` line); the body it announces holds a head of 10^12 bytes, and after it come
--megabytes (608) MiB of small requests with folded lengths, all of it body to a reader that
takes the fold as it is meant. Prints how much was sent before the server closed the
connection, its reply, and VmRSS at the start, at its highest and at the end.

--case pipelined: 2,000, 4,000 and 8,000 small requests (or --requests N) sent at once on one
connection each, the replies read as they come. Prints how long each took and the server's CPU
time: the work grows with the bytes sent when each is framed once.

--case unread: a photo of 7.9 MB is uploaded, then CLIENTS (1) connections each ask for it
REQUESTS (318) times at once and never read a reply (their receive buffers kept small). Prints
the highest VmRSS, how many connections the server reset and when, and whether another client is
still answered. The server is watched until it has reset them all, or for SECONDS (10) once its
memory stops growing.

--case slowreaders: a photo of 7.9 MB is uploaded, then CLIENTS (220) connections each ask for
it REQUESTS (2) times at once and read what comes at about --rate (200,000) bytes a second each,
for SECONDS (30): never idle long enough to be reset for not reading. Meanwhile a client signs in
on a fresh connection every 0.5 s. Prints the highest VmRSS, how many of the readers the server
cut off, what they read, the server's CPU time, and how many sign-ins were answered and how fast.

--case longlist: 100 trip-extension forms are filed whose every text is 1 KiB of control
characters (JSON writes each as six bytes), which makes the in-sign-off list of that kind the
longest reply the server makes (about 9.8 MB). Then CLIENTS (600) connections each ask for that
list once and read 4 KiB every 5 s for SECONDS (45), while a client signs in on a fresh connection
every 0.5 s (each allowed 20 s); then they all go. Prints VmRSS at the start, at its highest and
10 s after they went, what the connections got (the list, or a refusal "服务器繁忙"), and how
the sign-ins fared (answered, refused at once, failed) during the run and after.

--case busyhold: 100 forms whose every text is 1 KiB of control characters are filed in each of
three kinds, which makes each kind's in-sign-off list a long reply (about 9 MB). Then one client
keeps CLIENTS (8) connections, each asking for the three lists at once and reading 256 KiB of
each connection every 10 s (a connection the server closes is opened again), for SECONDS (120),
while a client signs in on a fresh connection every 0.5 s. Prints how the sign-ins fared (answered,
refused as busy, failed; how many took over 2 s), how many connections were opened, what they
read, and VmRSS at the start and at its highest.

--case heldlists: 100 forms whose every text is 1 KiB of control characters are filed in each of
the seven form kinds; then all 28 lists are asked for once, read whole, and the client goes; then
one more form is filed in each kind, which drops the replies held for its lists. Prints VmRSS
before the forms, with them (the start), after the lists were asked, 2 s after the client went,
and 2 s after the held replies were dropped.

--case earliertrips: 100 business trips whose every text is 1 KiB of control characters are filed,
which makes the earlier trips a trip extension is filed against a reply of about 5.5 MB, built
afresh for each request. Then CLIENTS (600) connections each ask for it once and read 4 KiB every
5 s for SECONDS (45): the first take the total of what all may be owed, the rest are past it; 100
more ask at once once the first have their answers (or after 15 s). A client signs in on a fresh
connection every 0.5 s throughout. Prints what the connections got (the reply, a refusal "服务器繁忙"
and how long after its request, nothing), the sign-ins, the server's CPU time and VmRSS at the start
and at its highest.

--case allowances: the same 100 trips are filed; one connection asks for the business-trip list
(about 9 MB, kept written) and 30 for the earlier trips, each reading 4 KiB every 5 s: they hold
the total. Then CLIENTS (950) connections each ask for that list (a reply held for others) and read
4 KiB every 5 s for SECONDS (30), while a client signs in every 0.5 s. Prints what they got, VmRSS
and the system's TCP memory (/proc/net/sockstat, both ends of every connection) at the start, with
the total held and at the highest, and the sign-ins.

Several --server options run the case against each in turn (--rounds times): an older build and a
newer one measured in one run, under the same conditions.

Goals: busyhold answers every sign-in within 2 s; slowreaders cuts off none of its 220 readers and
answers its sign-ins; longlist stays under 512 MiB at its highest and ends within 64 MiB of its
start, and so does heldlists once the client has gone; earliertrips refuses every request past the
total within 1 s and answers every sign-in within 2 s; allowances stays within 64 MiB past VmRSS with
the total held and answers every sign-in (or refuses it as busy) within 2 s.

    bench/demo_server_memory.py [--server PATH ...] [--rounds N]
                                [--case load|slow|chunked|form|folded|pipelined|unread|slowreaders|longlist|
                                        busyhold|heldlists|earliertrips|allowances]
                                [--clients N] [--seconds S] [--requests N] [--server-fds 1024]
                                [--megabytes 608] [--rate 200000]

PATH defaults to build/release/tools/demo-server/oa-demo-server (build it first:
cmake --preset release && cmake --build --preset release --target oa-demo-server); pass an older
build to compare.
"""

import argparse
import http.client
import json
import multiprocessing
import os
import resource
import select
import selectors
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


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def ask(port, timeout=10):
    """One meeting-list request on a fresh connection: its time, or None when it failed."""
    began = time.monotonic()
    try:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        connection.request("POST", "/NotesAPI/noteshygl/managemeet", b"{}", {"Content-Type": "application/json"})
        reply = connection.getresponse()
        reply.read()
        connection.close()
        return time.monotonic() - began if reply.status == 200 else None
    except (OSError, http.client.HTTPException):
        return None


def slow_case(args, port, server):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, args.clients + 256)), hard))
    selector = selectors.DefaultSelector()
    closed = opened = 0

    def open_one():
        nonlocal opened
        try:
            sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        except OSError:
            return False
        sock.setblocking(False)
        selector.register(sock, selectors.EVENT_READ)
        opened += 1
        return True

    for _ in range(args.clients):
        if not open_one():
            break
    print(f"{opened} silent connections open")
    cpu_before = cpu_seconds(server.pid)
    answered = asked = 0
    slowest = 0.0
    deadline = time.monotonic() + args.seconds
    while time.monotonic() < deadline:
        for key, _ in selector.select(timeout=0.2):
            try:
                data = key.fileobj.recv(4096)
            except OSError:
                data = b""
            if not data:
                selector.unregister(key.fileobj)
                key.fileobj.close()
                closed += 1
                open_one()
        took = ask(port, timeout=2)
        asked += 1
        if took is not None:
            answered += 1
            slowest = max(slowest, took)
    cpu = cpu_seconds(server.pid) - cpu_before
    print(f"{answered} of {asked} requests answered, the slowest in {slowest * 1000:.0f} ms; "
          f"{closed} silent connections closed by the server; server CPU {cpu:.1f} s in {args.seconds:.0f} s; "
          f"VmRSS {resident_mib(server.pid):.1f} MiB")


def chunked_client(port, outcomes, lock):
    outcome = "finished"
    try:
        sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        sock.sendall(b"POST /NotesAPI/main/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     b"Content-Type: multipart/form-data; boundary=b\r\nTransfer-Encoding: chunked\r\n\r\n")
        chunk = b"100000\r\n" + b"c" * (1 << 20) + b"\r\n"
        for _ in range(32):
            sock.sendall(chunk)
        sock.sendall(b"0\r\n\r\n")
        reply = sock.recv(64)
        outcome = reply[9:12].decode() if reply.startswith(b"HTTP/1.1 ") else "cut"
    except OSError:
        outcome = "cut"
    with lock:
        outcomes[outcome] = outcomes.get(outcome, 0) + 1


def chunked_case(args, port, server):
    outcomes = {}
    lock = threading.Lock()
    threads = [threading.Thread(target=chunked_client, args=(port, outcomes, lock)) for _ in range(args.clients)]
    start = resident_mib(server.pid)
    highest = start
    began = time.monotonic()
    for thread in threads:
        thread.start()
    while any(thread.is_alive() for thread in threads):
        time.sleep(0.1)
        highest = max(highest, resident_mib(server.pid))
    print(f"{args.clients} bodies of 32 MiB in chunks: {outcomes}; {time.monotonic() - began:.1f} s; "
          f"VmRSS {start:.1f} MiB at the start, highest {highest:.1f} MiB, "
          f"{resident_mib(server.pid):.1f} MiB at the end; still answering: {ask(port) is not None}")


def form_case(args, port, server):
    body = b"year=202611&" + b"&".join(b"k%d=v" % i for i in range(830003))
    slowest = [0.0]
    done = threading.Event()

    def probe():
        while not done.is_set():
            took = ask(port)
            slowest[0] = max(slowest[0], took if took is not None else 99.0)
            time.sleep(0.05)

    prober = threading.Thread(target=probe)
    prober.start()
    time.sleep(0.3)
    began = time.monotonic()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    connection.request("POST", "/NotesAPI/sap/ZPERSONAL_XZCX", body,
                       {"Content-Type": "application/x-www-form-urlencoded"})
    status = connection.getresponse().status
    took = time.monotonic() - began
    time.sleep(0.3)
    done.set()
    prober.join()
    print(f"a form body of 830,004 keys ({len(body) / 1e6:.1f} MB): status {status} in {took:.2f} s; "
          f"the other client's slowest answer meanwhile {slowest[0] * 1000:.0f} ms")


def folded_case(args, port, server):
    head = (b"POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            b"Content-Type: application/json\r\nX-Note: a\r\n Content-Length: %d\r\n\r\n")
    endless = b"POST /NotesAPI/nowhere HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n"
    small = head % (64 * 1024) + b"x" * (64 * 1024)
    run = small * 16   # about 1 MiB
    start = resident_mib(server.pid)
    highest = [start]
    done = threading.Event()

    def sample():
        while not done.is_set():
            highest[0] = max(highest[0], resident_mib(server.pid))
            time.sleep(0.1)

    sampler = threading.Thread(target=sample)
    sampler.start()
    sent = 0
    reply = b""
    began = time.monotonic()
    sock = socket.create_connection(("127.0.0.1", port), timeout=30)
    try:
        sock.sendall(head % len(endless) + endless)
        while sent < args.megabytes << 20:
            sock.sendall(run)
            sent += len(run)
    except OSError:
        pass
    try:
        sock.settimeout(2)
        reply = sock.recv(64)
    except OSError:
        pass
    sock.close()
    took = time.monotonic() - began
    time.sleep(0.5)
    done.set()
    sampler.join()
    status = reply[9:12].decode() if reply.startswith(b"HTTP/1.1 ") else "none"
    alive = server.poll() is None
    print(f"{sent / (1 << 20):.0f} MiB of {args.megabytes} MiB sent in {took:.1f} s before the connection ended; "
          f"reply {status}; VmRSS {start:.1f} MiB at the start, highest {highest[0]:.1f} MiB, "
          f"{resident_mib(server.pid) if alive else 0.0:.1f} MiB at the end; "
          f"still answering: {alive and ask(port) is not None}")


def pipelined_case(args, port, server):
    request = (b"POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               b"Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}")
    for count in [args.requests] if args.requests_given else [2000, 4000, 8000]:
        sock = socket.create_connection(("127.0.0.1", port), timeout=120)
        cpu_before = cpu_seconds(server.pid)
        began = time.monotonic()
        sender = threading.Thread(target=lambda: sock.sendall(request * count))
        sender.start()
        tail = b""
        answered = 0
        try:
            while answered < count:
                data = sock.recv(1 << 20)
                if not data:
                    break
                # Count the status lines; one cut between two reads is counted with the second.
                answered += (tail + data).count(b"HTTP/1.1 200") - tail.count(b"HTTP/1.1 200")
                tail = (tail + data)[-16:]
        except OSError:
            pass
        took = time.monotonic() - began
        sender.join()
        sock.close()
        print(f"{count} pipelined requests ({len(request) * count / 1e6:.2f} MB): {answered} answered in {took:.2f} s; "
              f"server CPU {cpu_seconds(server.pid) - cpu_before:.2f} s")


def upload_photo(port, size):
    """Uploads a photo of `size` random bytes; the address it is served at (its path and query)."""
    boundary = "benchboundary"
    body = (f"--{boundary}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"image.png\"\r\n"
            f"Content-Type: image/*\r\n\r\n").encode() + os.urandom(size) + f"\r\n--{boundary}--\r\n".encode()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.request("POST", "/NotesAPI/main/upload", body,
                       {"Content-Type": f"multipart/form-data; boundary={boundary}"})
    address = json.loads(connection.getresponse().read())["httpurl"]
    connection.close()
    return address[address.index("/NotesAPI"):]


def was_reset(sock):
    """Whether the server reset the connection, seen without reading what it sent."""
    poller = select.poll()
    poller.register(sock, select.POLLERR | select.POLLHUP)
    return any(events & (select.POLLERR | select.POLLHUP) for _, events in poller.poll(0))


def unread_case(args, port, server):
    size = 7_900_000
    address = upload_photo(port, size)
    socks = []
    for _ in range(args.clients):
        sock = socket.socket()
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16 * 1024)
        sock.connect(("127.0.0.1", port))
        socks.append(sock)
    start = highest = resident_mib(server.pid)
    began = last_growth = time.monotonic()
    for sock in socks:
        try:
            sock.sendall(f"GET {address} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode() * args.requests)
        except OSError:
            pass
    reset = {}
    while time.monotonic() - last_growth < args.seconds and server.poll() is None and len(reset) < len(socks):
        time.sleep(0.1)
        now = resident_mib(server.pid)
        if now > highest + 1:
            last_growth = time.monotonic()
        highest = max(highest, now)
        for sock in socks:
            if sock not in reset and was_reset(sock):
                reset[sock] = time.monotonic() - began
    ended = server.poll() is not None
    end = 0.0 if ended else resident_mib(server.pid)
    answered = not ended and ask(port) is not None
    for sock in socks:
        sock.close()
    outcome = ("the server ended" if ended
               else f"the server reset {len(reset)} of them, the last after {max(reset.values()):.1f} s" if reset
               else "none was reset")
    print(f"{args.clients} connection(s) each asking {args.requests} times for a photo of {size / 1e6:.1f} MB, "
          f"never reading: VmRSS {start:.1f} MiB at the start, highest {highest:.1f} MiB, {end:.1f} MiB at the end; "
          f"{outcome}; another client answered: {answered}")


def sign_in(port, timeout=10):
    """A sign-in on a fresh connection: its time, or None when it failed."""
    outcome, took = sign_in_outcome(port, timeout)
    return took if outcome == "answered" else None


def sign_ins(port, stop, results):
    """Signs in every 0.5 s until stopped; puts the list of times (None for a failure)."""
    times = []
    while not stop.is_set():
        times.append(sign_in(port))
        stop.wait(0.5)
    results.put(times)


def slowreaders_case(args, port, server):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, args.clients + 256)), hard))
    size = 7_900_000
    address = upload_photo(port, size)
    asks = f"GET {address} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode() * args.requests
    readers = []
    failed = [0]
    lock = threading.Lock()
    done = threading.Event()

    # Connections are opened while those open already read: none waits unread for the others.
    def open_readers():
        for _ in range(args.clients):
            if done.is_set():
                return
            try:
                sock = socket.create_connection(("127.0.0.1", port), timeout=30)
                sock.sendall(asks)
                sock.setblocking(False)
            except OSError:
                failed[0] += 1
                continue
            with lock:
                readers.append({"sock": sock, "read": 0, "ended": None, "last": time.monotonic()})

    # Signed in from a process of its own, so that the readers' loop here does not delay it.
    signed = multiprocessing.Queue()
    stop = multiprocessing.Event()
    signer = multiprocessing.Process(target=sign_ins, args=(port, stop, signed))

    start = highest = resident_mib(server.pid)
    cpu_before = cpu_seconds(server.pid)
    began = time.monotonic()
    opener = threading.Thread(target=open_readers)
    opener.start()
    signer.start()
    while time.monotonic() - began < args.seconds and server.poll() is None:
        time.sleep(0.05)
        now = time.monotonic()
        with lock:
            current = list(readers)
        for reader in current:
            if reader["ended"]:
                continue
            budget = int(args.rate * (now - reader["last"]))
            if budget <= 0:
                continue
            reader["last"] = now
            try:
                data = reader["sock"].recv(budget)
                if not data:
                    reader["ended"] = "closed"
                reader["read"] += len(data)
            except BlockingIOError:
                pass
            except OSError as error:
                reader["ended"] = "reset" if isinstance(error, ConnectionResetError) else str(error)
        highest = max(highest, resident_mib(server.pid))
    took = time.monotonic() - began
    done.set()
    stop.set()
    opener.join()
    signins = signed.get()
    signer.join()
    ended = server.poll() is not None
    end = 0.0 if ended else resident_mib(server.pid)
    highest = max(highest, end)
    cpu = 0.0 if ended else cpu_seconds(server.pid) - cpu_before
    for reader in readers:
        reader["sock"].close()
    cut = sum(1 for reader in readers if reader["ended"])
    read = sum(reader["read"] for reader in readers)
    answered = sorted(t for t in signins if t is not None)
    median = answered[len(answered) // 2] * 1000 if answered else 0
    print(f"{len(readers)} connections ({failed[0]} could not connect) each asking {args.requests} times for a photo of "
          f"{size / 1e6:.1f} MB and reading about {args.rate / 1000:.0f} KB/s for {took:.0f} s: VmRSS {start:.1f} MiB at "
          f"the start, highest {highest:.1f} MiB, {end:.1f} MiB at the end{' (the server ended)' if ended else ''}; "
          f"{cut} readers cut off; they read {read / 1e6:.0f} MB ({read / took / max(1, len(readers)) / 1000:.0f} KB/s "
          f"each); server CPU {cpu:.1f} s; sign-ins on fresh connections: {len(answered)} of {len(signins)} answered, "
          f"half within {median:.0f} ms, the slowest in {max(answered) * 1000 if answered else 0:.0f} ms")


def sign_in_outcome(port, timeout=20):
    """A sign-in on a fresh connection: ("answered" | "busy" | "failed", its time)."""
    began = time.monotonic()
    try:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        connection.request("POST", "/NotesAPI/main/MobileLogin", b"mobile=13800000000&password=demo123",
                           {"Content-Type": "application/x-www-form-urlencoded"})
        reply = connection.getresponse()
        body = reply.read()
        connection.close()
        took = time.monotonic() - began
        if reply.status == 200 and b'"code":1' in body:
            return "answered", took
        if reply.status == 503 and "服务器繁忙".encode() in body:
            return "busy", took
        return "failed", took
    except (OSError, http.client.HTTPException):
        return "failed", time.monotonic() - began


def outcome_sign_ins(port, stop, results):
    """Signs in every 0.5 s until stopped; puts the list of outcomes."""
    outcomes = []
    while not stop.is_set():
        outcomes.append(sign_in_outcome(port))
        stop.wait(0.5)
    results.put(outcomes)


def summary(outcomes):
    kinds = {kind: sum(1 for k, _ in outcomes if k == kind) for kind in ("answered", "busy", "failed")}
    slowest = max((took for _, took in outcomes), default=0.0)
    return (f"{kinds['answered']} answered, {kinds['busy']} refused as busy, {kinds['failed']} failed of "
            f"{len(outcomes)}, the slowest in {slowest * 1000:.0f} ms")


def longlist_case(args, port, server):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, args.clients + 256)), hard))
    long_text = "\x01" * 1024
    keys = ["QCNumber", "deptflow", "empno", "username", "ou2", "costCenter", "Place", "summary", "startdate",
            "startTime", "enddate", "endTime", "days", "TotalDays"]
    filer = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    for _ in range(100):
        filer.request("POST", "/NotesAPI/notesccyq/notescreateCCYQ", json.dumps({key: long_text for key in keys}),
                      {"Content-Type": "application/json"})
        filer.getresponse().read()
    filer.request("POST", "/NotesAPI/notesccyq/checkCCYQForApplyMan", b"key=1",
                  {"Content-Type": "application/x-www-form-urlencoded"})
    list_size = len(filer.getresponse().read())
    filer.close()
    ask_list = (b"POST /NotesAPI/notesccyq/checkCCYQForApplyMan HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 5\r\n\r\nkey=1")
    time.sleep(1)
    start = highest = resident_mib(server.pid)

    signed = multiprocessing.Queue()
    stop = multiprocessing.Event()
    signer = multiprocessing.Process(target=outcome_sign_ins, args=(port, stop, signed))
    signer.start()
    began = time.monotonic()
    readers = []
    failed = 0
    for _ in range(args.clients):
        try:
            sock = socket.socket()
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 64 * 1024)
            sock.settimeout(5)
            sock.connect(("127.0.0.1", port))
            sock.sendall(ask_list)
            sock.setblocking(False)
            readers.append({"sock": sock, "head": b"", "read": 0, "ended": None})
        except OSError:
            failed += 1
        highest = max(highest, resident_mib(server.pid))
    next_read = time.monotonic()
    while time.monotonic() - began < args.seconds and server.poll() is None:
        if time.monotonic() >= next_read:
            next_read += 5
            for reader in readers:
                if reader["ended"]:
                    continue
                try:
                    data = reader["sock"].recv(4096)
                    if not data:
                        reader["ended"] = "closed"
                    if not reader["head"]:
                        reader["head"] = data[:200]
                    reader["read"] += len(data)
                except BlockingIOError:
                    pass
                except OSError as error:
                    reader["ended"] = "reset" if isinstance(error, ConnectionResetError) else str(error)
        time.sleep(0.1)
        highest = max(highest, resident_mib(server.pid))
    stop.set()
    during = signed.get()
    signer.join()
    ended = server.poll() is not None
    listed = sum(1 for r in readers if r["head"].startswith(b"HTTP/1.1 200"))
    busy = sum(1 for r in readers if r["head"].startswith(b"HTTP/1.1 503") and "服务器繁忙".encode() in r["head"])
    unanswered = sum(1 for r in readers if not r["head"])
    reset = sum(1 for r in readers if r["ended"] == "reset")
    held = 0.0 if ended else resident_mib(server.pid)
    for reader in readers:
        reader["sock"].close()
    gone = time.monotonic()
    after = []
    while not ended and time.monotonic() - gone < 10:
        time.sleep(0.5)
        highest = max(highest, resident_mib(server.pid))
        after.append(sign_in_outcome(port))
    end = 0.0 if server.poll() is not None else resident_mib(server.pid)
    highest = max(highest, end)
    print(f"the list: {list_size / 1e6:.1f} MB; {len(readers)} connections ({failed} could not connect) each asking "
          f"for it once and reading 4 KiB every 5 s for {args.seconds:.0f} s: {listed} got the list, {busy} were refused "
          f"as busy, {unanswered} got nothing; {reset} were reset by the server")
    print(f"VmRSS {start:.1f} MiB at the start, highest {highest:.1f} MiB, {held:.1f} MiB before they went, "
          f"{end:.1f} MiB 10 s after they went{' (the server ended)' if ended else ''}")
    print(f"sign-ins on fresh connections meanwhile: {summary(during)}")
    print(f"sign-ins after they went: {summary(after)}")


# The seven form kinds: their create path and list path. A created form joins lists "1" and "4".
FORM_KINDS = [("/NotesAPI/notes2/notescreateQJ", "/NotesAPI/notes2/checkQJForApplyMan"),
              ("/NotesAPI/notesjbsq/notescreateJBSQD", "/NotesAPI/notesjbsq/checkJBSQForApplyMan"),
              ("/NotesAPI/notesccd/notescreateCCD", "/NotesAPI/notesccd/checkCCQForApplyMan"),
              ("/NotesAPI/notesccyq/notescreateCCYQ", "/NotesAPI/notesccyq/checkCCYQForApplyMan"),
              ("/NotesAPI/notes/notescreateGWPC", "/NotesAPI/notes/checkGWPCForApplyMan"),
              ("/NotesAPI/notescq/notescreateCQD", "/NotesAPI/notescq/checkCQForApplyMan"),
              ("/NotesAPI/notesdp/notescreateDP", "/NotesAPI/notesdp/checkDPForApplyMan")]
# Every text any kind's create body reads: each kind takes the ones it knows.
FORM_TEXTS = ["CancelAbsence", "D", "DC", "Place", "PositionGrade", "QCNumber", "TotalDays", "TotalRestHours",
              "agentMan", "agentName", "allWork", "applyUnit", "applyname", "begin", "cbzx", "condition",
              "costCenter", "daysDescription", "days", "deptflow", "empno", "end", "endTime", "enddate", "f", "f2",
              "fDate", "fTime", "frm", "frmno", "hours", "jieren", "lyr", "lyr2", "name2", "others", "ou2",
              "overTimeDate", "pdate", "pdate2", "place", "position", "reason", "reasons", "routing", "s", "s2",
              "selrang", "startTime", "startdate", "summary", "tDate", "tTime", "totalTime", "type", "username",
              "where", "where2"]


def file_long_forms(port, create_path, count=100):
    """Files `count` forms whose every text is 1 KiB of control characters; how many were refused."""
    body = json.dumps({key: "\x01" * 1024 for key in FORM_TEXTS})
    filer = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    refused = 0
    for _ in range(count):
        filer.request("POST", create_path, body, {"Content-Type": "application/json"})
        reply = filer.getresponse()
        refused += reply.status != 200 or b'"code":1' not in reply.read()
    filer.close()
    return refused


def ask_list_bytes(list_path, key=1):
    return (f"POST {list_path} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: 5\r\n\r\nkey={key}").encode()


def busyhold_case(args, port, server):
    kinds = [FORM_KINDS[3], FORM_KINDS[2], FORM_KINDS[0]]
    refused = sum(file_long_forms(port, create) for create, _ in kinds)
    sizes = []
    for _, list_path in kinds:
        lister = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        lister.request("POST", list_path, b"key=1", {"Content-Type": "application/x-www-form-urlencoded"})
        sizes.append(len(lister.getresponse().read()))
        lister.close()
    asks = b"".join(ask_list_bytes(list_path) for _, list_path in kinds)
    time.sleep(1)
    start = highest = resident_mib(server.pid)

    signed = multiprocessing.Queue()
    stop = multiprocessing.Event()
    signer = multiprocessing.Process(target=outcome_sign_ins, args=(port, stop, signed))
    signer.start()
    connections = []
    opened = read = 0

    def open_one():
        nonlocal opened
        try:
            sock = socket.socket()
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 64 * 1024)
            sock.settimeout(5)
            sock.connect(("127.0.0.1", port))
            sock.sendall(asks)
            sock.setblocking(False)
            connections.append(sock)
            opened += 1
        except OSError:
            pass

    began = time.monotonic()
    next_read = began + 10
    while time.monotonic() - began < args.seconds and server.poll() is None:
        while len(connections) < args.clients and time.monotonic() - began < args.seconds:
            before = len(connections)
            open_one()
            if len(connections) == before:
                time.sleep(0.1)
        if time.monotonic() >= next_read:
            next_read += 10
            for sock in list(connections):
                taken = 0
                try:
                    while taken < 256 * 1024:
                        data = sock.recv(256 * 1024 - taken)
                        if not data:
                            raise ConnectionResetError()
                        taken += len(data)
                except BlockingIOError:
                    pass
                except OSError:
                    connections.remove(sock)
                    sock.close()
                read += taken
        time.sleep(0.1)
        highest = max(highest, resident_mib(server.pid))
    stop.set()
    during = signed.get()
    signer.join()
    for sock in connections:
        sock.close()
    slow = sum(1 for _, took in during if took > 2)
    print(f"three lists of {', '.join(f'{size / 1e6:.1f}' for size in sizes)} MB ({refused} forms refused); "
          f"{args.clients} connections kept, each asking for the three and reading 256 KiB every 10 s for "
          f"{args.seconds:.0f} s: {opened} connections opened, {read / 1e6:.0f} MB read; "
          f"VmRSS {start:.1f} MiB at the start, highest {highest:.1f} MiB")
    print(f"sign-ins on fresh connections meanwhile: {summary(during)}; {slow} took over 2 s")


def heldlists_case(args, port, server):
    before = resident_mib(server.pid)
    refused = sum(file_long_forms(port, create) for create, _ in FORM_KINDS)
    time.sleep(1)
    start = highest = resident_mib(server.pid)
    lister = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    listed = 0
    for _, list_path in FORM_KINDS:
        for key in range(1, 5):
            lister.request("POST", list_path, f"key={key}".encode(), {"Content-Type": "application/x-www-form-urlencoded"})
            listed += len(lister.getresponse().read())
            highest = max(highest, resident_mib(server.pid))
    asked = resident_mib(server.pid)
    lister.close()
    time.sleep(2)
    gone = resident_mib(server.pid)
    refused += sum(file_long_forms(port, create, 1) for create, _ in FORM_KINDS)
    time.sleep(2)
    dropped = resident_mib(server.pid)
    highest = max(highest, asked, gone, dropped)
    print(f"100 long forms in each of {len(FORM_KINDS)} kinds ({refused} refused); the 28 lists asked once, "
          f"{listed / 1e6:.1f} MB in all")
    print(f"VmRSS {before:.1f} MiB before the forms, {start:.1f} MiB with them (the start), highest {highest:.1f} MiB, "
          f"{asked:.1f} MiB once the lists were read, {gone:.1f} MiB 2 s after the client went "
          f"({gone - start:+.1f} MiB), {dropped:.1f} MiB 2 s after every held reply was dropped "
          f"({dropped - start:+.1f} MiB)")


class Askers:
    """Connections that each send one request, then read slowly: the first bytes of each reply as
    soon as they come (its status line, and how long after the request it came), then 4 KiB every
    5 s. They are opened from a thread of their own while run() reads the ones open already."""

    def __init__(self, port):
        self.port = port
        self.all = []
        self.failed = {}   # by group: connections that could not be opened
        self.selector = selectors.DefaultSelector()
        self.opened = []   # by the opener, not yet watched
        self.lock = threading.Lock()
        self.openers = []
        self.next_read = time.monotonic() + 5

    def open(self, request, count, group=""):
        def opener():
            for _ in range(count):
                try:
                    sock = socket.socket()
                    sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 64 * 1024)
                    sock.settimeout(5)
                    sock.connect(("127.0.0.1", self.port))
                    sent = time.monotonic()
                    sock.sendall(request)
                    sock.setblocking(False)
                except OSError:
                    with self.lock:
                        self.failed[group] = self.failed.get(group, 0) + 1
                    continue
                with self.lock:
                    self.opened.append({"sock": sock, "sent": sent, "head": b"", "took": None, "read": 0,
                                        "ended": None, "group": group})

        thread = threading.Thread(target=opener)
        thread.start()
        self.openers.append(thread)

    def take(self, asker, most=4096):
        try:
            data = asker["sock"].recv(most)
            if not data:
                asker["ended"] = "closed"
        except BlockingIOError:
            return
        except OSError as error:
            asker["ended"] = "reset" if isinstance(error, ConnectionResetError) else str(error)
            return
        if data and not asker["head"]:
            asker["head"] = data[:200]
            asker["took"] = time.monotonic() - asker["sent"]
        asker["read"] += len(data)

    def run(self, seconds, done=lambda: False, tick=lambda: None):
        """Reads for `seconds`, or until done() once every connection is open."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with self.lock:
                opened, self.opened = self.opened, []
            for asker in opened:
                self.all.append(asker)
                self.selector.register(asker["sock"], selectors.EVENT_READ, asker)
            for key, _ in self.selector.select(timeout=0.05):
                self.take(key.data)
                self.selector.unregister(key.fileobj)
            if time.monotonic() >= self.next_read:
                self.next_read += 5
                for asker in self.all:
                    if asker["head"] and not asker["ended"]:
                        self.take(asker)
            tick()
            if not any(thread.is_alive() for thread in self.openers) and not self.opened and done():
                return

    def answered(self, group=""):
        return all(asker["head"] or asker["ended"] for asker in self.all if asker["group"] == group)

    def outcomes(self, group=""):
        askers = [a for a in self.all if a["group"] == group]
        got = [a for a in askers if a["head"].startswith(b"HTTP/1.1 200")]
        busy = [a for a in askers if a["head"].startswith(b"HTTP/1.1 503") and "服务器繁忙".encode() in a["head"]]
        refused = sorted(a["took"] for a in busy)
        nothing = sum(1 for a in askers if not a["head"])
        median = refused[len(refused) // 2] if refused else 0.0
        return (f"{len(got)} got it, {len(busy)} were refused as busy (half within {median:.2f} s, the last after "
                f"{max(refused, default=0.0):.2f} s), {nothing} got nothing"
                f"{f', {self.failed[group]} could not connect' if group in self.failed else ''}")

    def close(self):
        for thread in self.openers:
            thread.join()
        for asker in self.all + self.opened:
            asker["sock"].close()


def raise_descriptor_limit(count):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, count + 256)), hard))


def reply_size(port, request):
    with socket.create_connection(("127.0.0.1", port), timeout=30) as sock:
        sock.sendall(request)
        reply = b""
        while b"\r\n\r\n" not in reply:
            reply += sock.recv(65536)
        head, body = reply.split(b"\r\n\r\n", 1)
        length = int(head.lower().split(b"content-length:")[1].split(b"\r\n")[0])
        while len(body) < length:
            body += sock.recv(1 << 20)
        return len(body)


def tcp_memory_mib():
    """What the system's TCP sockets hold in all (both ends of every loopback connection)."""
    with open("/proc/net/sockstat") as sockstat:
        for line in sockstat:
            if line.startswith("TCP:"):
                fields = line.split()
                return int(fields[fields.index("mem") + 1]) * os.sysconf("SC_PAGE_SIZE") / (1 << 20)
    return 0.0


def post_bytes(path, body=b""):
    return (f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode() + body


EARLIER_TRIPS = "/NotesAPI/notesccyq/getCCDNo"


def earliertrips_case(args, port, server):
    raise_descriptor_limit(args.clients + 100)
    refused = file_long_forms(port, FORM_KINDS[2][0])
    ask = post_bytes(EARLIER_TRIPS)
    size = reply_size(port, ask)
    time.sleep(1)
    start = highest = resident_mib(server.pid)
    cpu_before = cpu_seconds(server.pid)

    def tick():
        nonlocal highest
        if server.poll() is None:
            highest = max(highest, resident_mib(server.pid))

    signed = multiprocessing.Queue()
    stop = multiprocessing.Event()
    signer = multiprocessing.Process(target=outcome_sign_ins, args=(port, stop, signed))
    signer.start()
    began = time.monotonic()
    askers = Askers(port)
    askers.open(ask, args.clients)
    askers.run(15, askers.answered, tick)
    askers.open(ask, 100, "more")
    askers.run(max(0.0, args.seconds - (time.monotonic() - began)), tick=tick)
    stop.set()
    during = signed.get()
    signer.join()
    cpu = cpu_seconds(server.pid) - cpu_before if server.poll() is None else 0.0
    tick()
    askers.close()
    slow = sum(1 for _, took in during if took > 2)
    print(f"the earlier trips: {size / 1e6:.1f} MB, built for each request ({refused} trips refused); "
          f"{args.clients} connections each asking for them once and reading 4 KiB every 5 s for "
          f"{args.seconds:.0f} s: {askers.outcomes()}")
    print(f"then 100 more at once: {askers.outcomes('more')}")
    print(f"sign-ins on fresh connections meanwhile: {summary(during)}; {slow} took over 2 s")
    print(f"server CPU {cpu:.1f} s; VmRSS {start:.1f} MiB at the start, highest {highest:.1f} MiB")


def allowances_case(args, port, server):
    raise_descriptor_limit(args.clients + 100)
    refused = file_long_forms(port, FORM_KINDS[2][0])
    ask_list = ask_list_bytes(FORM_KINDS[2][1])
    list_size = reply_size(port, ask_list)   # and kept written
    trips_size = reply_size(port, post_bytes(EARLIER_TRIPS))
    time.sleep(1)
    start = resident_mib(server.pid)
    tcp_start = tcp_memory_mib()
    highest = start
    tcp_highest = tcp_start

    def tick():
        nonlocal highest, tcp_highest
        if server.poll() is None:
            highest = max(highest, resident_mib(server.pid))
        tcp_highest = max(tcp_highest, tcp_memory_mib())

    # The total held: the list on its way to one slow reader (a reply held for others), and the
    # earlier trips, built for each, to thirty more.
    holders = Askers(port)
    holders.open(ask_list, 1)
    holders.run(2, holders.answered, tick)
    holders.open(post_bytes(EARLIER_TRIPS), 30)
    holders.run(15, holders.answered, tick)
    held = resident_mib(server.pid)
    tcp_held = tcp_memory_mib()

    signed = multiprocessing.Queue()
    stop = multiprocessing.Event()
    signer = multiprocessing.Process(target=outcome_sign_ins, args=(port, stop, signed))
    signer.start()
    askers = Askers(port)
    askers.open(ask_list, args.clients)
    began = time.monotonic()
    while time.monotonic() - began < args.seconds:
        askers.run(0.5, tick=tick)
        holders.run(0.05, tick=tick)
    stop.set()
    during = signed.get()
    signer.join()
    askers.close()
    holders.close()
    slow = sum(1 for _, took in during if took > 2)
    print(f"the business-trip list {list_size / 1e6:.1f} MB (kept written), the earlier trips {trips_size / 1e6:.1f} MB "
          f"({refused} trips refused); the total held by 1 reader of the list and 30 of the earlier trips: "
          f"{holders.outcomes()}")
    print(f"then {args.clients} connections each asking for the list and reading 4 KiB every 5 s for "
          f"{args.seconds:.0f} s: {askers.outcomes()}")
    print(f"VmRSS {start:.1f} MiB at the start, {held:.1f} MiB with the total held, highest {highest:.1f} MiB "
          f"({highest - held:+.1f} MiB); the system's TCP memory {tcp_start:.0f} MiB at the start, {tcp_held:.0f} MiB "
          f"with the total held, highest {tcp_highest:.0f} MiB")
    print(f"sign-ins on fresh connections meanwhile: {summary(during)}; {slow} took over 2 s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", action="append",
                        help="the server to run (again for each further one: they take turns)")
    parser.add_argument("--rounds", type=int, default=1, help="how many times each server runs the case, in turn")
    parser.add_argument("--case", choices=["load", "slow", "chunked", "form", "folded", "pipelined", "unread",
                                           "slowreaders", "longlist", "busyhold", "heldlists", "earliertrips",
                                           "allowances"], default="load")
    parser.add_argument("--clients", type=int,
                        help="200 (load), 1100 (slow), 100 (chunked), 1 (unread), 220 (slowreaders), 600 (longlist), "
                             "8 (busyhold), 600 (earliertrips), 950 (allowances)")
    parser.add_argument("--seconds", type=float,
                        help="60 (load), 10 (slow), 10 (unread), 30 (slowreaders), 45 (longlist), 120 (busyhold), "
                             "45 (earliertrips), 30 (allowances)")
    parser.add_argument("--requests", type=int,
                        help="at most this many per client (4000), or pipelined; 318 (unread), 2 (slowreaders)")
    parser.add_argument("--server-fds", type=int, default=1024, help="the server's descriptor limit (slow)")
    parser.add_argument("--megabytes", type=int, default=608, help="what follows the hidden head (folded)")
    parser.add_argument("--rate", type=int, default=200_000, help="bytes a second each reader takes (slowreaders)")
    args = parser.parse_args()
    args.requests_given = args.requests is not None
    args.requests = max(1, min(args.requests or {"unread": 318, "slowreaders": 2}.get(args.case, 4000), 100000))
    args.rate = max(1000, args.rate)
    args.megabytes = max(1, min(args.megabytes, 4096))
    defaults = {"load": (200, 60), "slow": (1100, 10), "chunked": (100, 0), "form": (1, 0), "folded": (1, 0),
                "pipelined": (1, 0), "unread": (1, 10), "slowreaders": (220, 30), "longlist": (600, 45),
                "busyhold": (8, 120), "heldlists": (1, 0), "earliertrips": (600, 45), "allowances": (950, 30)}[args.case]
    args.clients = max(1, min(args.clients or defaults[0], 2000 if args.case == "slow" else 1000))
    args.seconds = max(1.0, min(args.seconds or defaults[1] or 1, 600.0))
    servers = args.server or [os.path.join(ROOT, "build/release/tools/demo-server/oa-demo-server")]
    for path in servers:
        if not os.access(path, os.X_OK):
            sys.exit(f"demo_server_memory.py: {path} is not built")
    for round_ in range(max(1, args.rounds)):
        for path in servers:
            if len(servers) > 1 or args.rounds > 1:
                print(f"\n== round {round_ + 1}, server {path}", flush=True)
            run(args, path)


def run(args, path):
    """Starts the server at `path` on a free port, runs the case against it, and stops it."""
    args.server = path
    port = free_port()
    limit = None
    if args.case == "slow":
        limit = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (args.server_fds, args.server_fds))
    server = subprocess.Popen([args.server, "--port", str(port)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              preexec_fn=limit)
    try:
        line = server.stdout.readline().decode()
        if "http://127.0.0.1:" not in line:
            sys.exit(f"demo_server_memory.py: the server did not start: {line}")
        # The server prints each padlock report; read them away so that it never blocks.
        threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()
        time.sleep(0.5)
        if args.case != "load":
            print(f"case {args.case}, server {args.server}")
            {"slow": slow_case, "chunked": chunked_case, "form": form_case, "folded": folded_case,
             "pipelined": pipelined_case, "unread": unread_case, "slowreaders": slowreaders_case,
             "longlist": longlist_case, "busyhold": busyhold_case, "heldlists": heldlists_case,
             "earliertrips": earliertrips_case, "allowances": allowances_case}[args.case](
                args, port, server)
            return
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
