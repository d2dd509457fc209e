#!/usr/bin/python3
# Fills the fake BlueZ (dbusmock's bluez5 template) on the bus named by DBUS_SYSTEM_BUS_ADDRESS:
#   fake_bluez.py adapter     one powered adapter, hci0
#   fake_bluez.py devices     a padlock advertising CCD0 with manufacturer data, and a device
#                             advertising another service
import sys

import dbus

bus = dbus.SystemBus()
mock = dbus.Interface(bus.get_object('org.bluez', '/org/bluez'), 'org.bluez.Mock')


def device(address, name, uuids, manufacturer):
    path = mock.AddDevice('hci0', address, name)
    # Set, not the mock's UpdateProperties: that one cannot wrap a dictionary.
    props = dbus.Interface(bus.get_object('org.bluez', path), 'org.freedesktop.DBus.Properties')
    data = dbus.Dictionary({dbus.UInt16(company): dbus.Array(payload, signature='y', variant_level=1)
                            for company, payload in manufacturer.items()}, signature='qv')
    props.Set('org.bluez.Device1', 'ManufacturerData', data)
    props.Set('org.bluez.Device1', 'UUIDs', dbus.Array(uuids, signature='s'))


if sys.argv[1] == 'adapter':
    mock.AddAdapter('hci0', 'oa-test')
elif sys.argv[1] == 'devices':
    device('A1:B2:C3:D4:E5:F6', 'Padlock', ['0000ccd0-0000-1000-8000-00805f9b34fb'],
           {0xFFFF: bytes(range(1, 21))})
    device('11:22:33:44:55:66', 'Thermometer', ['0000181a-0000-1000-8000-00805f9b34fb'],
           {0x004C: b'\x02\x15'})
