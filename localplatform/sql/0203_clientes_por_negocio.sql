-- A customer is shared across businesses only as far as a lookup by phone needs. A business sees and changes
-- the customers it has served (a link row per business, written by the backend when it sells to, books,
-- lends to or gives points to the customer, or finds it by phone at the counter); addresses and vehicles
-- belong to the business that added them. A lookup by an exact phone answers the name alone.

create table if not exists clientes_negocio (
  -- Checked at commit: a new customer is linked before its own row is written (see fn_lp_cliente_creado).
  id_cliente text not null references clientes (id) on delete cascade deferrable initially deferred,
  id_negocio text not null references negocios (id) on delete cascade,
  vinculado_en timestamptz not null default now(),
  primary key (id_cliente, id_negocio)
);
create index if not exists clientes_negocio_negocio on clientes_negocio (id_negocio);
alter table clientes_negocio enable row level security;
drop policy if exists negocio_propio on clientes_negocio;
create policy negocio_propio on clientes_negocio for select to authenticated
  using (id_negocio = any ((select korvel_private.negocios_del_llamante())::text[]));
-- Links are written only by the backend: a business cannot link itself to a customer it has not served.
grant select on clientes_negocio to authenticated;
grant all on clientes_negocio to service_role;

-- What businesses already did with their customers links them.
insert into clientes_negocio (id_cliente, id_negocio)
select distinct id_cliente, id_negocio from (
  select id_cliente, id_negocio from ventas
  union all select id_cliente, id_negocio from puntos_fidelidad_cliente
  union all select id_cliente, id_negocio from reservaciones
  union all select id_cliente, id_negocio from vales_clientes
  union all select id_cliente, id_negocio from citas_agenda) t
where id_cliente is not null and id_negocio is not null
  and exists (select 1 from clientes c where c.id = t.id_cliente)
  and exists (select 1 from negocios n where n.id = t.id_negocio)
on conflict do nothing;

create or replace function korvel_private.vincular_cliente(p_id_cliente text, p_id_negocio text) returns void
language sql security definer set search_path = public, korvel_private, pg_temp as $$
  insert into clientes_negocio (id_cliente, id_negocio)
  select p_id_cliente, p_id_negocio
  where p_id_cliente is not null and p_id_negocio is not null
    and exists (select 1 from clientes where id = p_id_cliente)
    and exists (select 1 from negocios where id = p_id_negocio)
  on conflict do nothing
$$;

create or replace function korvel_private.cliente_del_llamante(p_id_cliente text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select korvel_private.rol_api() not in ('anon', 'authenticated')
      or exists (select 1 from clientes_negocio l where l.id_cliente = p_id_cliente
                 and l.id_negocio = any (korvel_private.negocios_del_llamante()))
$$;
grant execute on function korvel_private.cliente_del_llamante(text) to authenticated, service_role;

-- Whether a business other than the caller's served the customer (links the caller cannot read).
create or replace function korvel_private.cliente_de_otros(p_id_cliente text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select exists (select 1 from clientes_negocio l where l.id_cliente = p_id_cliente
                 and not (l.id_negocio = any (korvel_private.negocios_del_llamante())))
$$;
grant execute on function korvel_private.cliente_de_otros(text) to authenticated, service_role;

-- Serving a customer links it to the business of the row.
create or replace function korvel_private.fn_lp_cliente_servido() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if new.id_cliente is not null and new.id_negocio is not null then
    perform korvel_private.vincular_cliente(new.id_cliente, new.id_negocio);
  end if;
  return null;
end
$$;
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['ventas', 'puntos_fidelidad_cliente', 'reservaciones', 'vales_clientes',
                                 'citas_agenda'] loop
    execute format('drop trigger if exists %I on %I', v_tabla || '_cliente_servido', v_tabla);
    execute format('create trigger %I after insert or update of id_cliente, id_negocio on %I for each row '
                   'execute function korvel_private.fn_lp_cliente_servido()', v_tabla || '_cliente_servido', v_tabla);
  end loop;
end
$$;

-- A customer created with a business's token belongs to that business from the start: linked before the
-- row is written, so the row it answers back is already the caller's to read.
create or replace function korvel_private.fn_lp_cliente_creado() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', '');
begin
  if v_negocio is not null and exists (select 1 from negocios where id = v_negocio) then
    insert into clientes_negocio (id_cliente, id_negocio) values (new.id, v_negocio) on conflict do nothing;
  end if;
  return new;
end
$$;
drop trigger if exists clientes_creado on clientes;
create trigger clientes_creado before insert on clientes
  for each row execute function korvel_private.fn_lp_cliente_creado();

alter table clientes enable row level security;
drop policy if exists plataforma on clientes;
drop policy if exists cliente_lectura on clientes;
create policy cliente_lectura on clientes for select to authenticated
  using (id in (select l.id_cliente from clientes_negocio l
                where l.id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])));
drop policy if exists cliente_alta on clientes;
create policy cliente_alta on clientes for insert to authenticated with check (true);
drop policy if exists cliente_cambio on clientes;
create policy cliente_cambio on clientes for update to authenticated
  using (id in (select l.id_cliente from clientes_negocio l
                where l.id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])));
-- A customer other businesses also served is not the caller's to remove.
drop policy if exists cliente_baja on clientes;
create policy cliente_baja on clientes for delete to authenticated
  using (id in (select l.id_cliente from clientes_negocio l
                where l.id_negocio = any ((select korvel_private.negocios_del_llamante())::text[]))
         and not korvel_private.cliente_de_otros(id));

-- Addresses and vehicles: the business that added them.
do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['direcciones_cliente', 'cliente_vehiculos'] loop
    execute format('alter table %I add column if not exists id_negocio text references negocios (id) '
                   'on delete cascade', v_tabla);
    -- Rows from before: the business that served the customer, when there was only one.
    execute format('update %I t set id_negocio = (select min(l.id_negocio) from clientes_negocio l '
                   'where l.id_cliente = t.id_cliente having count(*) = 1) where t.id_negocio is null', v_tabla);
    execute format('drop trigger if exists %I on %I', v_tabla || '_negocio_por_defecto', v_tabla);
    execute format('create trigger %I before insert on %I for each row '
                   'execute function korvel_private.fn_lp_negocio_por_defecto()', v_tabla || '_negocio_por_defecto',
                   v_tabla);
    execute format('drop policy if exists plataforma on %I', v_tabla);
    perform korvel_private.reglas_por_negocio(v_tabla::regclass);
  end loop;
end
$$;

-- The customer of a phone key, created when new, and linked to the caller's business: the counter serving
-- a customer by phone. A second call for the same phone waits on the first (one customer per phone). Only a
-- business that already served the customer renames it (to a non-blank name).
create or replace function fn_get_or_create_cliente(p_telefono text, p_nombre text default null,
                                                    p_email text default null)
returns text
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_telefono text := btrim(coalesce(p_telefono, ''));
  v_nombre text := btrim(coalesce(p_nombre, ''));
  v_negocio text := nullif(korvel_private.fn_lp_jwt_claims() ->> 'id_negocio', '');
  v_id text;
begin
  if v_telefono = '' then
    raise exception 'Teléfono inválido' using errcode = '22023';
  end if;
  if korvel_private.rol_api() in ('anon', 'authenticated')
     and (v_negocio is null or not (v_negocio = any (korvel_private.negocios_del_llamante()))) then
    raise exception 'Solo un negocio puede registrar a sus clientes' using errcode = '42501';
  end if;
  perform pg_advisory_xact_lock(hashtext('clientes_telefono:' || v_telefono));
  select id into v_id from clientes where telefono = v_telefono order by creado_en limit 1;
  if v_id is null then
    insert into clientes (nombre_completo, telefono, email)
    values (case when v_nombre = '' then null else v_nombre end, v_telefono, nullif(btrim(coalesce(p_email, '')), ''))
    returning id into v_id;
  elsif v_nombre <> '' and korvel_private.cliente_del_llamante(v_id) then
    update clientes set nombre_completo = v_nombre where id = v_id and nombre_completo is distinct from v_nombre;
  end if;
  perform korvel_private.vincular_cliente(v_id, v_negocio);
  return v_id;
end
$$;

create or replace function fn_actualizar_nombre_cliente(p_id_cliente text, p_nuevo_nombre text,
                                                        p_telefono text default null)
returns void
language plpgsql security invoker set search_path = public, pg_temp as $$
begin
  if btrim(coalesce(p_nuevo_nombre, '')) = '' then
    raise exception 'El nombre no puede quedar vacío' using errcode = '22023';
  end if;
  if not korvel_private.cliente_del_llamante(p_id_cliente) then
    raise exception 'Ese cliente no es de tu negocio' using errcode = '42501';
  end if;
  update clientes
     set nombre_completo = btrim(p_nuevo_nombre),
         telefono = coalesce(nullif(btrim(coalesce(p_telefono, '')), ''), telefono)
   where id = p_id_cliente;
end
$$;

-- The name of the customer with exactly this phone, for a counter that has not served them yet: nothing else.
create or replace function fn_nombre_cliente_por_telefono(p_telefono text) returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_nombre text;
begin
  if korvel_private.rol_api() in ('anon', 'authenticated') and cardinality(korvel_private.negocios_del_llamante()) = 0 then
    raise exception 'Solo un negocio puede buscar clientes' using errcode = '42501';
  end if;
  select nombre_completo into v_nombre from clientes
  where telefono = btrim(coalesce(p_telefono, '')) and btrim(coalesce(p_telefono, '')) <> ''
  order by creado_en limit 1;
  return case when found then jsonb_build_object('nombre', v_nombre) else null end;
end
$$;
