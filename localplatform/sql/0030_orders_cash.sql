-- Orders, their lines and appointments, cash cuts and movements, tip jars.

create table if not exists cortes_caja (
  id_corte text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_usuario text not null,
  fondo_inicial numeric not null default 0,
  fecha_apertura timestamptz not null default now(),
  fecha_cierre timestamptz,
  total_efectivo numeric,
  total_tarjeta numeric,
  total_transferencia numeric,
  efectivo_contado numeric,
  diferencia numeric,
  estado text not null default 'abierta' check (estado in ('abierta', 'cerrada')),
  es_superadmin boolean not null default false
);
-- One open cut per operator of a business: a second one fails with 23505.
create unique index if not exists cortes_caja_una_abierta_key on cortes_caja (id_negocio, id_usuario)
  where estado = 'abierta';

create sequence if not exists ventas_folio_seq;

create table if not exists ventas (
  id_venta text primary key default gen_random_uuid()::text,
  folio text,
  folio_offline text,
  id_negocio text references negocios (id) on delete cascade,
  id_usuario text,
  tipo_entrega text,
  sub_tipo_entrega text,
  estado_venta text not null default 'pendiente_pago',
  estado_pedido text not null default 'recibido',
  subtotal numeric not null default 0,
  costo_envio numeric not null default 0,
  total numeric not null default 0,
  metodo_pago text,
  monto_recibido numeric,
  redondeo numeric not null default 0,
  cambio numeric,
  total_pos numeric,
  ganancia_markup numeric not null default 0,
  monto_pagado numeric not null default 0,
  monto_billetera numeric not null default 0,
  id_corte text references cortes_caja (id_corte) on delete set null,
  id_cliente text references clientes (id) on delete set null,
  id_direccion text references direcciones_cliente (id_direccion) on delete set null,
  direccion_entrega_snapshot jsonb,
  id_mesa text references mesas (id_mesa) on delete set null,
  id_cupon text,
  descuento numeric not null default 0,
  puntos_ganados integer not null default 0,
  puntos_canjeados integer not null default 0,
  descuento_puntos numeric not null default 0,
  es_redondeo_con_puntos boolean,
  cargo_extra numeric not null default 0,
  cargo_extra_porcentaje numeric,
  cargo_extra_concepto text,
  cargos_extra jsonb,
  propina numeric not null default 0,
  id_cajita_propina text,
  cobro_solo_comida boolean not null default false,
  aplicar_iva boolean not null default false,
  iva numeric not null default 0,
  personas integer not null default 1,
  nombre_cliente_mostrador text,
  telefono_cliente text,
  nombre_destinatario text,
  telefono_destinatario text,
  origen_venta text not null default 'pos',
  reporte_repartidor text,
  id_repartidor text references profiles (id) on delete set null,
  nombre_repartidor text,
  creado_en timestamptz not null default now(),
  agendado_para timestamptz,
  es_cuenta_dividida boolean not null default false,
  monto_operacion numeric,
  link_origen text,
  link_destino text,
  nombre_origen text,
  nombre_destino text,
  instrucciones_mandado text,
  items_mandado text[],
  pin_entrega text,
  id_flotilla text,
  id_operador text,
  latitud_entrega double precision,
  longitud_entrega double precision,
  motivo_cancelacion text,
  id_vehiculo_cliente text,
  vehiculo_snapshot jsonb,
  numero_tapetes integer not null default 4,
  observaciones_recepcion text,
  inicio_lavado_en timestamptz,
  fin_lavado_en timestamptz,
  entregado_en timestamptz,
  ticket_impreso boolean not null default false,
  ganancia_flotilla numeric,
  pago_repartidor numeric
);
create index if not exists ventas_negocio_creado_idx on ventas (id_negocio, creado_en desc);
create index if not exists ventas_corte_idx on ventas (id_corte);

-- Every new order gets the next folio unless it brings one (errands bring "MAND-...").
create or replace function fn_lp_asignar_folio() returns trigger
language plpgsql as $$
begin
  if new.folio is null or new.folio = '' then
    new.folio := nextval('ventas_folio_seq')::text;
  end if;
  return new;
end
$$;
drop trigger if exists ventas_asignar_folio on ventas;
create trigger ventas_asignar_folio before insert on ventas
  for each row execute function fn_lp_asignar_folio();

create table if not exists detalles_venta (
  id_detalle text primary key default gen_random_uuid()::text,
  id_venta text not null references ventas (id_venta) on delete cascade,
  id_producto text references productos (id) on delete set null,
  id_variante text references producto_variantes (id_variante) on delete set null,
  opciones jsonb,
  cantidad integer not null default 1,
  precio_unitario numeric not null default 0,
  subtotal numeric not null default 0,
  notas_cocina text,
  preparado boolean not null default false,
  pagado boolean not null default false,
  peso_gramos numeric,
  unidad_medida text
);
create index if not exists detalles_venta_venta_idx on detalles_venta (id_venta);

create table if not exists citas_agenda (
  id_cita text primary key default gen_random_uuid()::text,
  id_venta text unique references ventas (id_venta) on delete cascade,
  id_negocio text references negocios (id) on delete cascade,
  id_cliente text,
  nombre_cliente text,
  telefono_cliente text,
  fecha_servicio date,
  hora_servicio time,
  modalidad text default 'presencial_local',
  estado_cita text not null default 'confirmada'
);

create table if not exists cajitas_propinas (
  id_cajita text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  empleados_ids text[] not null default '{}',
  activa boolean not null default true,
  creado_en timestamptz not null default now()
);

create table if not exists movimientos_caja (
  id_movimiento text primary key default gen_random_uuid()::text,
  id_corte text not null references cortes_caja (id_corte) on delete cascade,
  id_negocio text references negocios (id) on delete cascade,
  id_usuario text,
  monto numeric not null default 0,
  tipo text not null check (tipo in ('entrada', 'salida', 'reembolso')),
  concepto text,
  subtipo_salida text,
  id_proveedor text,
  metodo_pago text,
  id_cajita_propina text,
  id_venta text,
  tickets_json jsonb,
  creado_en timestamptz not null default now()
);
create index if not exists movimientos_caja_corte_idx on movimientos_caja (id_corte);
